/*
 * Moves a card between below the window and its resting place, with the spring's value as the
 * single measure of how open it is. Showing the entry animates that value to 1, startExit animates
 * it to 0, and a drag sets it directly; placeCard turns it into a position. The card's mouse
 * events and the layout requests of card and content arrive through eventFilter. Once the spring
 * settles while closing, exited ends the entry.
 */
#include "core/widgets/sheets/app_sheet_frame.h"

#include "core/utils/async/clock.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "core/widgets/sheets/app_sheet_curve.h"
#include "core/widgets/sheets/app_sheet_surface_geometry.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

AppSheetFrame::AppSheetFrame(QWidget* owner)
    : KitModalEntry(owner), _card(new AppSheetCard(this)), _motion(appSheetSpring()), _drag(this, Qt::Vertical, {})
{
    setObjectName(QString::fromLatin1(entryName));
    _card->installEventFilter(this);
    connect(&_motion, &SpringAnimation::valueChanged, this, [this] { placeCard(); });
    connect(&_motion, &SpringAnimation::settled, this, [this] {
        // The spring also settles after opening and after a drag springs back, so only a closing
        // entry may exit here.
        if (isClosing())
            exited();
    });
}

void AppSheetFrame::setContent(QWidget* content)
{
    _card->setContent(content);
    content->installEventFilter(this);
    placeCard();
}

void AppSheetFrame::setHinge(std::optional<QRectF> hinge)
{
    _hinge = hinge;
    // Kept apart from the value, so that a scripted nullopt means no hinge rather than the
    // display's own.
    _hingeScripted = true;
    placeCard();
}

bool AppSheetFrame::contentTakesDrag(QPoint onCard) const
{
    // Content that can scroll, or has been scrolled, keeps the drag; content at rest at its top leaves
    // it to the sheet.
    const QWidget* under = _card->childAt(onCard);
    const ScrollView* scroll = under ? ScrollView::nearest(under, Qt::Vertical) : nullptr;
    // The nearest scroll view may lie outside the card, and such a one has no say in the drag.
    return scroll && _card->isAncestorOf(scroll) && scroll->physics().acceptsDrag(scroll->metrics(), 0);
}

QRect AppSheetFrame::cardGeometry() const
{
    return _card->geometry();
}

void AppSheetFrame::startExit()
{
    // Ends a drag in progress, so the pointer no longer competes with the exit animation.
    _drag.cancel();
    _motion.animateTo(0);
}

QRectF AppSheetFrame::restingRect() const
{
    const std::optional<QRectF> hinge = _hingeScripted ? _hinge : verticalDisplayHinge();
    // The width does not depend on the card's height, so a first pass with height 0 finds the
    // width, and the second places the card with the height measured for it.
    const QRectF place = appSheetCardRect(size(), ViewPaddingScope::of(this), hinge, 0);
    const int height = _card->heightForWidth(qRound(place.width()));
    return appSheetCardRect(size(), ViewPaddingScope::of(this), hinge, height);
}

double AppSheetFrame::travel() const
{
    return height() - restingRect().top();
}

void AppSheetFrame::placeCard()
{
    const QRectF rest = restingRect();
    // In a window 800 high with a resting top of 500, progress 0.25 shifts the card down by 0.75 ·
    // 300 = 225 px.
    const QRectF at = rest.translated(0, (1 - progress()) * (height() - rest.top()));
    _card->setGeometry(at.toRect());
    update();
}

void AppSheetFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.2 * 255 * std::clamp(progress(), 0.0, 1.0))));
}

void AppSheetFrame::resizeEvent(QResizeEvent*)
{
    placeCard();
}

void AppSheetFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A repeated show must not restart a card that is already moving, open or closing.
    if (!isClosing() && progress() == 0 && !_motion.isAnimating())
        _motion.animateTo(1);
}

bool AppSheetFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The content or the card (asked by a body that follows its content) wants another height.
    if (event->type() == QEvent::LayoutRequest) {
        placeCard();
        // Not consumed, so the watched widget still handles its own request.
        return false;
    }
    if (watched != _card || isClosing())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (contentTakesDrag(mouse->position().toPoint()) ||
            !_drag.down(PointerKey::of(*mouse), mouse->globalPosition()))
            return false;
        _motion.stop();
        _lastMove.reset();
        _speed = 0;
        // The pointer position at which the card would be fully open. A press at 600 with progress
        // 0.5 and travel 300 gives 450; moving to 630 then gives 1 − 180 / 300 = 0.4, with no jump
        // at the press.
        _dragFrom = mouse->globalPosition().y() - (1 - progress()) * travel();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (_drag.move(PointerKey::of(*mouse), mouse->globalPosition()) == DragRecogniser::Step::ignored)
            return false;
        const double y = mouse->globalPosition().y();
        const qint64 now = Clock::current().elapsed();
        // Two moves with the same time would divide by zero, so the earlier speed stands. 10 px in
        // 10,000 µs make 1000 px/s.
        if (_lastMove && now > _lastMove->micros)
            _speed = (y - _lastMove->y) * 1e6 / double(now - _lastMove->micros);
        _lastMove = Sample{y, now};
        _motion.setValue(1 - std::clamp((y - _dragFrom) / travel(), 0.0, 1.0));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!_drag.up(PointerKey::of(*static_cast<QMouseEvent*>(event))))
            return false;
        // Must be read before the spring is animated again. A card 300 px high has to be more than
        // 90 px down.
        const bool far = (1 - progress()) * travel() > dismissShare * _card->height();
        const bool flung = _speed > dismissSpeed;
        _lastMove.reset();
        _speed = 0;
        if (far || flung)
            dismiss();
        else
            _motion.animateTo(1);
        return true;
    }
    default:
        return false;
    }
}

} // namespace qb
