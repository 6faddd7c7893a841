#include "toolkit/overlay_host.h"

#include <QEvent>
#include <QRegion>

namespace qb {

OverlayHost::OverlayHost(QWidget* frame) : QWidget(frame)
{
    setGeometry(frame->rect());
    frame->installEventFilter(this);
    hide();
}

OverlayHost::~OverlayHost()
{
    // The entries die with the host's QWidget part, after this object's own members: stop hearing of them.
    parentWidget()->removeEventFilter(this);
    for (QWidget* entry : _entries) {
        entry->removeEventFilter(this);
        disconnect(entry, nullptr, this, nullptr);
    }
}

void OverlayHost::insert(QWidget* entry, Fit fit)
{
    entry->setParent(this);
    if (fit == Fit::cover) {
        entry->setGeometry(rect());
        _covering.append(entry);
    }
    _entries.append(entry);
    entry->installEventFilter(this);
    connect(entry, &QObject::destroyed, this, [this, entry] { forget(entry); });
    entry->raise();
    entry->show();
    raise();
    updateInputArea();
}

void OverlayHost::remove(QWidget* entry)
{
    if (!_entries.contains(entry))
        return;
    entry->removeEventFilter(this);
    disconnect(entry, nullptr, this, nullptr);
    entry->hide();
    entry->deleteLater();
    forget(entry);
}

void OverlayHost::forget(QWidget* entry)
{
    _entries.removeOne(entry);
    _covering.removeOne(entry);
    updateInputArea();
}

OverlayHost* OverlayHost::maybeOf(const QWidget* from)
{
    for (const QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* host = widget->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == parent()) {
        if (type == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            for (QWidget* entry : _covering)
                entry->setGeometry(rect());
        } else if (type == QEvent::ChildAdded) {
            // A page added to the frame later must not come to lie above the overlays.
            raise();
        }
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
        updateInputArea();
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayHost::updateInputArea()
{
    QRegion area;
    for (QWidget* entry : _entries) {
        if (entry->isVisibleTo(this))
            area += entry->geometry();
    }
    if (area.isEmpty()) {
        hide();
        return;
    }
    setMask(area);
    show();
}

} // namespace qb
