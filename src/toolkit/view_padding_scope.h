#pragma once

#include "toolkit/scope.h"

#include <QMarginsF>

namespace qb {

// How far the views below keep their content from the window's edges (the caption band at the top,
// a floating bar at the bottom). Layouts that take part of it away publish a smaller padding below them.
class ViewPaddingScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "ViewPadding";

    ViewPaddingScope(QWidget* host, QMarginsF padding);

    const QMarginsF& padding() const { return _padding; }
    // Notifies only when the padding is another value.
    void setPadding(QMarginsF padding);

    // The padding of the nearest scope, none (all 0) without one.
    static QMarginsF of(const QWidget* from);

Q_SIGNALS:
    void paddingChanged();

private:
    QMarginsF _padding;
};

} // namespace qb
