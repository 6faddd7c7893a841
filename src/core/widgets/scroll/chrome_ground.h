#pragma once

#include "core/widgets/scroll/dissolve_ground.h"

class QMouseEvent;

namespace qb {

class WindowDragRegion;

// The ground of a header pinned along the window's top edge: a dissolve ground whose top band, under the
// window's caption, is also the window drag region. The header's controls lie over that band and keep the
// pointer; what they leave to the ground there moves the window. Ground lower on a page is a plain
// DissolveGround: only the caption band moves the window.
class ChromeGround : public DissolveGround {
    Q_OBJECT
public:
    explicit ChromeGround(QWidget* child, QWidget* parent = nullptr);

    WindowDragRegion* dragRegion() const { return _dragRegion; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Hands a press the child left to the ground on to the drag region when it lands in the band, and the
    // rest of that gesture with it.
    void toDragRegion(QMouseEvent* event);

    WindowDragRegion* _dragRegion;
    bool _dragging = false;
};

} // namespace qb
