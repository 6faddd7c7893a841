#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qb {

class FloatingTopControls;
class ScrollEdgeDissolve;
class ScrollEdgeShadow;
class WindowDragRegion;
struct ScrollNotification;

// What every scrolling screen puts over its body: the window's drag strip, the top shadow that dissolves
// the content scrolled under the top edge (or a pinned search header in its place), the floating back
// button and trailing controls, then extra overlays. It measures the dissolve amount from the notifications
// of the body's own vertical scroll view (depth 0) and publishes it as ScrollEdgeDissolve.
class ScrollEdgeOverlay : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QWidget* body = nullptr;
        QWidget* backButton = nullptr;
        QList<QWidget*> trailing = {};
        QList<QWidget*> overlays = {};
        QWidget* searchHeader = nullptr;
    };

    explicit ScrollEdgeOverlay(Parts parts, QWidget* parent = nullptr);

    double dissolve() const;
    // None while a search header stands in its place.
    ScrollEdgeShadow* shadow() const { return _shadow; }
    QWidget* body() const { return _body; }
    // What floats over the body now, in the overlay's coordinates: the caption band, the controls on the
    // title line, the pinned header, and the shown parts of the overlays (an overlay without parts of its
    // own covers its rect).
    QList<QRect> covered() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dissolveStep(const ScrollNotification& notification);
    void placeChildren();

    QPointer<QWidget> _body;
    QPointer<QWidget> _searchHeader;
    QList<QPointer<QWidget>> _overlays;
    ScrollEdgeDissolve* _dissolve;
    WindowDragRegion* _dragRegion;
    ScrollEdgeShadow* _shadow = nullptr;
    FloatingTopControls* _controls;
};

} // namespace qb
