#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

// What a component paints beyond its own box: a mouse-transparent companion parented to the nearest
// ancestor whose rect holds the owner's box plus `margins` (stopping at a clip boundary or the window),
// stacked directly above or below the branch that holds the owner, and kept on that box by an event
// filter on the chain from the owner up to its parent. A move or resize in the chain only moves the layer
// (or re-hosts it when its parent no longer holds the overflow), once per turn of the event loop however
// many moves the turn brings, before the turn's paint; the chain is watched and the layer restacked again
// only when a parent changes. Layout, focus and hit testing stay with the owner; the layer dies with it.
class OverflowLayer : public QWidget {
    Q_OBJECT
public:
    enum class Stacking { above, below };
    // Paints in the owner's coordinates; what falls outside the layer's rect is cut.
    using Paint = std::function<void(QPainter&)>;

    OverflowLayer(QWidget* owner, Paint paint, Stacking stacking = Stacking::above);

    // Scroll content, sheet surfaces and the app frame cut what is painted beyond them.
    static void markClipBoundary(QWidget* widget);
    static bool isClipBoundary(const QWidget* widget);

    QWidget* owner() const { return _owner; }
    QMargins margins() const { return _margins; }
    // How far beyond each side of the owner's box the layer reaches.
    void setMargins(QMargins margins);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Finds the parent, stacking and geometry again after the owner or an ancestor changed.
    void place();
    // Keeps the layer on the owner's box under the parent it has, unless another parent now holds it.
    void follow();
    // Follows at the end of this turn's events, before its paint.
    void followLater();
    void restack(QWidget* host);
    QWidget* hostFor() const;
    void watchChain(QWidget* host);

    QPointer<QWidget> _owner;
    Paint _paint;
    Stacking _stacking;
    QMargins _margins;
    QList<QPointer<QWidget>> _watched;
    bool _followPending = false;
};

} // namespace qb
