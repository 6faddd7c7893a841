#pragma once

#include <QColor>

namespace qb {

// Per-channel interpolation of alpha, red, green and blue.
QColor lerpColor(const QColor& a, const QColor& b, double t);

} // namespace qb
