#pragma once

#include <QList>
#include <QObject>

namespace qb {

// A caller-owned handle on resizable panes: told of every step of a divider drag with the regions'
// extents, and once when the drag stops.
class ResizeController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void resizeUpdate(const QList<qreal>& extents);
    void resizeEnd(const QList<qreal>& extents);
};

// The regions' extents after dragging divider `divider` (between regions divider and divider + 1) by
// `delta`: the regions on the side it moves towards give way in order, each down to its minimum, and the
// move stops where all of them are at their minimum.
QList<qreal> dragDivider(QList<qreal> extents, const QList<qreal>& minimums, int divider, qreal delta);

} // namespace qb
