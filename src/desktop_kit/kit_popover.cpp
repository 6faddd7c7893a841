#include "desktop_kit/kit_popover.h"

#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_entry.h"
#include "toolkit/overlay_host.h"

#include <QEvent>
#include <QWidget>

namespace qb {

KitPopover::KitPopover(QWidget* target, KitPopoverController* controller, std::function<QWidget*()> content,
                       KitAnchor anchor, qreal margin)
    : QObject(target), _target(target), _controller(controller), _content(std::move(content)), _anchor(anchor),
      _margin(margin)
{
    target->installEventFilter(this);
    connect(controller, &KitPopoverController::openChanged, this, [this](bool open) { open ? this->open() : close(); });
    if (controller->isOpen())
        open();
}

KitPopover::~KitPopover()
{
    // The target may be on its way out: leave its focus alone.
    if (_entry) {
        _entry->disconnect(this);
        if (OverlayHost* overlay = OverlayHost::maybeOf(_entry))
            overlay->remove(_entry, OverlayHost::Refocus::none);
    }
    if (_controller) {
        _controller->disconnect(this);
        _controller->hide();
    }
}

QWidget* KitPopover::surface() const
{
    return _entry ? _entry->surface() : nullptr;
}

QWidget* KitPopover::entry() const
{
    return _entry;
}

void KitPopover::open()
{
    OverlayHost* overlay = OverlayHost::maybeOf(_target);
    if (_entry || !overlay || !_target->isVisible()) {
        if (!_entry && _controller)
            _controller->hide();
        return;
    }
    auto* entry = new KitPopoverEntry(_content(), [this] {
        if (_controller)
            _controller->hide();
    });
    _entry = entry;
    connect(entry, &KitPopoverEntry::resized, this, &KitPopover::place);
    // The barrier takes the pointer and focus moves in: the target's leave or focus handlers may close
    // the popover before the entry is placed.
    overlay->insert(entry, OverlayHost::Fit::cover, OverlayHost::Modality::modal, _target);
    if (_entry != entry)
        return;
    entry->installEventFilter(this);
    place();
}

void KitPopover::close()
{
    if (!_entry)
        return;
    KitPopoverEntry* entry = _entry;
    _entry = nullptr;
    entry->disconnect(this);
    entry->removeEventFilter(this);
    if (OverlayHost* overlay = OverlayHost::maybeOf(entry))
        overlay->remove(entry);
    else
        entry->deleteLater();
    if (_target->isVisible())
        _target->setFocus(Qt::PopupFocusReason);
}

void KitPopover::place()
{
    if (!_entry)
        return;
    _entry->content()->ensurePolished();
    const QRectF target(_entry->mapFromGlobal(_target->mapToGlobal(QPoint(0, 0))), _target->size());
    const QRectF at = placePopover(target, _entry->surfaceHint(), _entry->size(), _anchor, _margin);
    _entry->surface()->setGeometry(at.toRect());
}

bool KitPopover::eventFilter(QObject* watched, QEvent* event)
{
    // The target hidden, or the entry taken off the overlay by it (an Escape nothing inside took).
    if (event->type() == QEvent::Hide && (watched == _target || watched == _entry.data()) && _controller)
        _controller->hide();
    return false;
}

} // namespace qb
