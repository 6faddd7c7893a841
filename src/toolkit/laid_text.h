#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

namespace qb {

// `text` as one plain line shaped once in `font`, for `QPainter::drawStaticText` to draw again and again
// without shaping it: what a list repaints every frame keeps its lines this way. It is placed by its top,
// so its baseline falls one ascent of `font` below the point it is drawn at.
QStaticText laidText(const QString& text, const QFont& font);

} // namespace qb
