#pragma once

#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_link.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qb {

class ResizeController;

// Regions side by side with the kit's plain divider between neighbours: a 1-pixel line in the border
// colour with no grip, inside a wider invisible strip that takes the drag. The last region takes what the
// others leave. Dragging a divider resizes its neighbours, cascading past regions held at their minimum.
// The owner names each divider for assistive technology (divider(i)->setAccessibleName); a focused
// divider moves with the arrow keys, as a drag does.
class KitResizablePanes : public QWidget {
    Q_OBJECT
public:
    static constexpr int hitWidth = 8;
    // How far an arrow key moves a focused divider, in percent of the panes' width.
    static constexpr double keyStepPercent = 1;

    struct Region {
        QWidget* view;
        qreal initial;
        qreal minimum;
    };

    KitResizablePanes(QList<Region> regions, ResizeController* controller, QWidget* parent = nullptr);

    const QList<qreal>& extents() const { return _extents; }
    // Places the regions at extents the owner chose (a window resize, a reset); the last region still
    // takes what the others leave. Tells the controller nothing: no divider moved.
    void setExtents(QList<qreal> extents);
    QWidget* divider(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Divider;
    friend class Divider;

    // Where the divider stands, from the left edge.
    qreal position(int divider) const;
    std::optional<KitAccessibleControl::Value> valueOf(int divider) const;
    void moveTo(int divider, qreal percent);
    void dragBy(int divider, qreal delta);
    void dragEnded();
    void fitLast();
    void place();
    // The control of a region under `at` (in the panes' coordinates) that keeps presses from the grips.
    QWidget* gripTakerAt(QPoint at) const;

    QList<Region> _regions;
    QList<qreal> _extents;
    QList<qreal> _minimums;
    QList<Divider*> _dividers;
    QPointer<ResizeController> _controller;
};

} // namespace qb
