#pragma once

#include <QPixmap>

class QWidget;

namespace qb {

// `widget` and its children as they paint, on a transparent ground (a plain grab() would lay the
// window's background under them), at the widget's device pixel ratio.
QPixmap morphSnapshot(QWidget* widget);

} // namespace qb
