#pragma once

#include <QPoint>

class QWidget;

namespace qb {

// A control that keeps the presses over its whole rect where a grip lies over it: a scroll bar along the
// window's resize edge, or under a splitter's handle. The grips ask `gripTakerAt` before they take a press.
void takePressesFromGrips(QWidget* control);

// The control under `at` (in `root`'s coordinates, `root` itself included) that keeps its presses, if any.
QWidget* gripTakerAt(QWidget* root, QPoint at);

} // namespace qb
