#include "desktop_kit/kit_tooltip.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tooltip_bubble.h"
#include "desktop_kit/overlay_placement.h"
#include "desktop_kit/tooltip_group.h"
#include "toolkit/overlay_host.h"

#include <QMouseEvent>
#include <QPointingDevice>

namespace qb {

namespace {

// Waits, then shows, unless the tooltip went away or the wait was called off.
QCoro::Task<> showLater(QPointer<KitTooltip> tooltip, std::chrono::milliseconds delay, std::stop_token stop)
{
    co_await Sleeper::current().sleep(delay, stop);
    if (!tooltip || stop.stop_requested())
        co_return;
    tooltip->show();
}

bool isTouchOrPen(const QMouseEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    return device && (device->type() == QInputDevice::DeviceType::TouchScreen ||
                      device->type() == QInputDevice::DeviceType::Stylus);
}

} // namespace

KitTooltip::KitTooltip(QWidget* target, QString text, qreal gap, KitTooltipSide side)
    : QObject(target), _target(target), _text(std::move(text)), _gap(gap), _side(side)
{
    target->installEventFilter(this);
}

KitTooltip::~KitTooltip()
{
    cancelPending();
    delete _bubble.data();
}

void KitTooltip::setText(const QString& text)
{
    _text = text;
    if (_bubble) {
        hide();
        show();
    }
}

bool KitTooltip::isShown() const
{
    return _bubble;
}

QWidget* KitTooltip::bubble() const
{
    return _bubble;
}

void KitTooltip::show()
{
    cancelPending();
    OverlayHost* overlay = OverlayHost::maybeOf(_target);
    if (_bubble || !overlay || _text.isEmpty() || !_target->isVisible())
        return;
    // Placed before it is inserted, so the layer appears with the bubble where it will stay.
    auto* bubble = new KitTooltipBubble(_text, overlay);
    bubble->ensurePolished();
    _bubble = bubble;
    place(overlay);
    watchAround(true);
    // Inserting can hand the pointer on, and a leave or a press in there hides this tooltip again.
    overlay->insert(bubble, OverlayHost::Fit::free);
}

void KitTooltip::place(QWidget* overlay)
{
    const QRectF target(overlay->mapFromGlobal(_target->mapToGlobal(QPoint(0, 0))), _target->size());
    _bubble->setGeometry(placeTooltip(target, _bubble->sizeHint(), overlay->size(), _gap, _side).toRect());
}

void KitTooltip::follow()
{
    if (!_bubble)
        return;
    OverlayHost* overlay = OverlayHost::maybeOf(_target);
    if (!overlay || !_target->isVisible() || _target->visibleRegion().isEmpty()) {
        hide();
        return;
    }
    place(overlay);
}

void KitTooltip::watchAround(bool watch)
{
    for (const QPointer<QWidget>& around : std::exchange(_around, {}))
        if (around)
            around->removeEventFilter(this);
    if (!watch)
        return;
    for (QWidget* around = _target->parentWidget(); around; around = around->parentWidget()) {
        around->installEventFilter(this);
        _around.append(around);
    }
}

void KitTooltip::hide()
{
    cancelPending();
    // Taken first: taking the bubble off the layer can bring this tooltip back in here.
    const QPointer<KitTooltipBubble> bubble = std::exchange(_bubble, nullptr);
    if (!bubble)
        return;
    watchAround(false);
    if (OverlayHost* overlay = OverlayHost::maybeOf(_target))
        overlay->remove(bubble);
    else
        bubble->deleteLater();
    if (auto* group = maybeScopeOf<TooltipGroup>(_target))
        group->tooltipHidden();
}

void KitTooltip::showAfter(std::chrono::milliseconds delay)
{
    cancelPending();
    _pending = std::stop_source();
    spawnDetached(showLater(this, delay, _pending.get_token()), QStringLiteral("KitTooltip.show"));
}

void KitTooltip::cancelPending()
{
    _pending.request_stop();
}

bool KitTooltip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _target) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide)
            follow();
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        follow();
        break;
    case QEvent::Enter: {
        const auto* group = maybeScopeOf<TooltipGroup>(_target);
        const KitTheme* theme = KitThemeScope::maybeOf(_target);
        if ((group && group->inGrace()) || !theme)
            show();
        else
            showAfter(theme->tooltipStyle.showDelay);
        break;
    }
    case QEvent::MouseButtonPress:
        hide();
        if (isTouchOrPen(static_cast<QMouseEvent*>(event)))
            showAfter(longPress);
        break;
    case QEvent::MouseButtonRelease:
        // A touch lifted before the long press ends calls it off; a shown tooltip stays until leave.
        if (!_bubble)
            cancelPending();
        break;
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    return false;
}

} // namespace qb
