#include "core/widgets/context_actions/context_actions_region.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/context_actions/context_actions_sheet.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/sheets/app_sheet.h"
#include "toolkit/menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>
#include <utility>

namespace qb {

namespace {

bool movedTooFar(const std::optional<QPointF>& from, QPointF to)
{
    return from && QLineF(*from, to).length() > QGuiApplication::styleHints()->startDragDistance();
}

} // namespace

ContextActionsRegion::ContextActionsRegion(QWidget* child, Actions actions, std::optional<QString> title, bool enabled,
                                           QWidget* parent)
    : QWidget(parent), _child(child), _actions(std::move(actions)), _title(std::move(title)), _enabled(enabled)
{
    child->setParent(this);
    setSizePolicy(child->sizePolicy());
    watch(child);
}

ContextActionsRegion::~ContextActionsRegion()
{
    cancelHold();
}

void ContextActionsRegion::setActionsEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled) {
        cancelHold();
        _secondaryAt.reset();
        _held = false;
    }
}

QSize ContextActionsRegion::sizeHint() const
{
    return _child->sizeHint();
}

QSize ContextActionsRegion::minimumSizeHint() const
{
    return _child->minimumSizeHint();
}

bool ContextActionsRegion::hasHeightForWidth() const
{
    return _child->hasHeightForWidth();
}

int ContextActionsRegion::heightForWidth(int width) const
{
    return _child->heightForWidth(width);
}

void ContextActionsRegion::resizeEvent(QResizeEvent*)
{
    _child->setGeometry(rect());
}

void ContextActionsRegion::openMenuBelow(QWidget* anchor)
{
    if (_enabled)
        CursorMenuOverlay::open(this, anchor->mapToGlobal(QPoint(0, anchor->height())), _title, _actions());
}

// A key the focused widget inside did not take comes up here.
void ContextActionsRegion::keyPressEvent(QKeyEvent* event)
{
    if (!_enabled || !isMenuKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    QWidget* focused = QApplication::focusWidget();
    if (!event->isAutoRepeat())
        openMenuBelow(focused && isAncestorOf(focused) ? focused : this);
}

void ContextActionsRegion::hideEvent(QHideEvent*)
{
    cancelHold();
}

// Every widget under the child, now and later: a press on any of them is a press on the region, whatever
// the widget itself makes of it.
void ContextActionsRegion::watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool ContextActionsRegion::claims(QObject* watched) const
{
    if (!_enabled)
        return false;
    for (QObject* object = watched; object; object = object->parent()) {
        if (auto* region = qobject_cast<const ContextActionsRegion*>(object); region && region->enabled())
            return region == this;
    }
    return false;
}

bool ContextActionsRegion::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::LayoutRequest:
        if (watched == _child)
            updateGeometry();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (!_cancelling && claims(watched))
            return pointer(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        break;
    case QEvent::ContextMenu:
        // The secondary click is the region's: no stock menu of a child opens beside its own.
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse && claims(watched);
    default:
        break;
    }
    return false;
}

// Follows one press at a time. An event the child ignores comes up through its parents, which are watched
// too, so a press seen again while it is followed is the same press.
bool ContextActionsRegion::pointer(QWidget* receiver, QMouseEvent* event)
{
    const QPointF at = event->globalPosition();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::RightButton) {
            _secondaryAt = at;
            return true;
        }
        if (event->button() == Qt::LeftButton && !_primaryAt) {
            _primaryAt = at;
            _pressed = receiver;
            _hold = std::stop_source();
            spawnDetached(holdThenOpen(this, _hold.get_token()), QStringLiteral("context actions long press"));
        }
        return false;
    case QEvent::MouseMove:
        if (movedTooFar(_secondaryAt, at))
            _secondaryAt.reset();
        if (movedTooFar(_primaryAt, at))
            cancelHold();
        return _held;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::RightButton) {
            if (_secondaryAt)
                CursorMenuOverlay::open(this, at.toPoint(), _title, _actions());
            _secondaryAt.reset();
            return true;
        }
        if (event->button() == Qt::LeftButton) {
            cancelHold();
            return std::exchange(_held, false);
        }
        return false;
    default:
        return false;
    }
}

void ContextActionsRegion::cancelHold()
{
    if (_hold.stop_possible())
        _hold.request_stop();
    _primaryAt.reset();
}

QCoro::Task<> ContextActionsRegion::holdThenOpen(QPointer<ContextActionsRegion> self, std::stop_token stop)
{
    const std::chrono::milliseconds hold(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    co_await Sleeper::current().sleep(hold, stop);
    if (!self || stop.stop_requested())
        co_return;
    self->longPress();
}

void ContextActionsRegion::longPress()
{
    _held = true;
    // The press is the region's now: whoever took it sees it move far off and let go there, which ends it
    // without a click; the real release is then the region's.
    if (_pressed) {
        sendAway(_pressed, QEvent::MouseMove);
        sendAway(_pressed, QEvent::MouseButtonRelease);
    }
    cancelHold();
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("context actions haptic"));
    spawnDetached(showSheet(this), QStringLiteral("context actions sheet"));
}

void ContextActionsRegion::sendAway(QWidget* to, QEvent::Type type)
{
    const QPointF away(-1e6, -1e6);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, away, to->mapToGlobal(away), button, held, Qt::NoModifier);
    _cancelling = true;
    QCoreApplication::sendEvent(to, &event);
    _cancelling = false;
}

QCoro::Task<> ContextActionsRegion::showSheet(QPointer<ContextActionsRegion> self)
{
    std::function<QWidget*(std::function<void(bool)>)> build = [self](std::function<void(bool)>) -> QWidget* {
        return new ContextActionsSheet(self->_title, self->_actions());
    };
    // Nothing to do with the answer: the sheet's tiles run their actions themselves.
    co_await showAppSheet<bool>(self, std::move(build));
}

} // namespace qb
