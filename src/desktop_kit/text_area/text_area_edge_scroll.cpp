#include "desktop_kit/text_area/text_area_edge_scroll.h"

#include "desktop_kit/text_area/text_area_editor.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace qb {

namespace {

// How long the pointer waits past an edge before the next line scrolls in: the further past, the sooner.
std::chrono::milliseconds edgeScrollWait(int past)
{
    const int distance = std::max(past, 7);
    return std::chrono::milliseconds(4900 / (distance * distance));
}

} // namespace

void TextAreaEdgeScroll::pointerAt(QPoint point)
{
    _inDrag = false;
    _pointer = point;
}

void TextAreaEdgeScroll::follow()
{
    if (_editor.viewport()->rect().contains(_pointer))
        _repeat.stop();
    else if (!_repeat.running())
        start();
}

void TextAreaEdgeScroll::dropAt(QPoint point)
{
    _pointer = point;
    if (!_repeat.running())
        start();
}

void TextAreaEdgeScroll::dropEnded()
{
    _inDrag = false;
    _repeat.stop();
}

void TextAreaEdgeScroll::start()
{
    _repeat.start(&_editor, std::chrono::milliseconds(100), [this] { return tick(); });
}

// As the stock editor's: each line scrolled in is selected into as the pointer stays past the edge, the
// sooner the further past; carrying a drop, the edges lie a little inside.
std::optional<std::chrono::milliseconds> TextAreaEdgeScroll::tick()
{
    QWidget* viewport = _editor.viewport();
    QRect visible = viewport->rect();
    if (_inDrag) {
        const int dx = std::min(visible.width() / 3, 20);
        const int dy = std::min(visible.height() / 3, 20);
        visible.adjust(dx, dy, -dx, -dy);
    } else {
        QMouseEvent move(QEvent::MouseMove, QPointF(_pointer), QPointF(viewport->mapToGlobal(_pointer)), Qt::NoButton,
                         Qt::LeftButton, QGuiApplication::keyboardModifiers());
        _editor._pointer.move(&move);
    }
    const int pastY = std::max(_pointer.y() - visible.top(), visible.bottom() - _pointer.y()) - visible.height();
    const int pastX = std::max(_pointer.x() - visible.left(), visible.right() - _pointer.x()) - visible.width();
    const int past = std::max(pastX, pastY);
    if (past < 0)
        return std::nullopt;
    if (pastY > 0)
        _editor.verticalScrollBar()->triggerAction(_pointer.y() < visible.center().y()
                                                       ? QAbstractSlider::SliderSingleStepSub
                                                       : QAbstractSlider::SliderSingleStepAdd);
    return edgeScrollWait(past);
}

} // namespace qb
