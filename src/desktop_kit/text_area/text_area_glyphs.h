#pragma once

#include <QList>
#include <QTextLayout>

class QPainter;

namespace qb {

// Draws a line of the editor as QTextLayout draws it, except the glyphs of a colour bitmap font (colour
// emoji): the paint engine scales those from the font's large bitmaps at every paint, which for a row of them
// takes longer than a frame, so they are drawn from images scaled once and kept.
class TextAreaGlyphs {
public:
    // Draws the characters `from` to `from + length` of `layout`'s last line at `at`, `ranges` (a selection)
    // in their formats, the rest in the painter's pen.
    static void draw(QPainter& painter, const QTextLayout& layout, QPointF at, int from, int length,
                     const QList<QTextLayout::FormatRange>& ranges, const QRectF& clip);
};

} // namespace qb
