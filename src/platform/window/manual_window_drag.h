#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QMouseEvent;

namespace qb {

// Moves or resizes a window by following the pointer itself, for platforms that refuse a system move
// or resize (an X server without a window manager). Runs from its start until the left button is up.
class ManualWindowDrag {
public:
    explicit ManualWindowDrag(QWidget* window);

    // From the press that began the drag; the window catches up with the pointer at once.
    void startMove(QPoint pressedAt, QPoint pointer);
    void startResize(Qt::Edges edges, QPoint globalPosition);
    bool active() const { return _active; }

    // Follows one pointer event of the window; true while it is the drag's to consume (a resize takes
    // every event until the release, a move only watches).
    bool follow(const QMouseEvent& event);

private:
    void start(Qt::Edges edges, QPoint globalPosition);

    QPointer<QWidget> _window;
    bool _active = false;
    Qt::Edges _edges; // none: a move
    QPoint _origin;
    QRect _startGeometry;
    QPoint _startPosition;
};

} // namespace qb
