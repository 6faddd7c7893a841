#pragma once

#include <QtGlobal>

class QPainter;

namespace qb {

// The Google "G" in its four colours, drawn on a 24-unit grid scaled to `side`, from the top left.
void paintGoogleMark(QPainter& painter, qreal side);

} // namespace qb
