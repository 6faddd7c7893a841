#pragma once

#include <QtGlobal>

class QPainter;

namespace qb {

// The Apple logo of the sign-in button in #0A0A0A, from the vector asset compiled into the sign-in
// feature, in a square of `side` logical pixels from the top left.
void paintAppleMark(QPainter& painter, qreal side);

} // namespace qb
