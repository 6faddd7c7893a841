/*
 * Paints a four-colour mark as filled outlines, one block per colour, on a painter the caller
 * supplies. The coordinates are fixed on a 24-unit grid and the painter's scale brings them to the
 * wanted size. The blocks must keep their order, because later shapes cover corners of earlier
 * ones.
 */
#include "features/auth/screens/google_mark.h"

#include <QPainter>
#include <QPainterPath>

namespace qb {

// The outlines of the provider's published mark, in the order they overlap: blue (with the crossbar),
// green, yellow, red.
void paintGoogleMark(QPainter& painter, qreal side)
{
    // Paired with the restore at the end, so the scale and the render hint do not leak into the
    // caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With a side of 48 the factor is 2, so the grid point (12, 10) lands at (24, 20).
    painter.scale(side / 24, side / 24);
    {
        QPainterPath path;
        path.moveTo(22.56, 12.25);
        path.cubicTo(22.56, 11.47, 22.49, 10.72, 22.36, 10);
        path.lineTo(12, 10);
        path.lineTo(12, 14.26);
        path.lineTo(17.92, 14.26);
        path.cubicTo(17.66, 15.63, 16.88, 16.79, 15.71, 17.57);
        path.lineTo(15.71, 20.34);
        path.lineTo(19.28, 20.34);
        path.cubicTo(21.36, 18.42, 22.56, 15.6, 22.56, 12.25);
        path.closeSubpath();
        // This QColor constructor ignores the alpha byte, so a value without one still gives an
        // opaque colour.
        painter.fillPath(path, QColor(QRgb(0x4285F4)));
    }
    {
        QPainterPath path;
        path.moveTo(12, 23);
        path.cubicTo(14.97, 23, 17.46, 22.02, 19.28, 20.34);
        path.lineTo(15.71, 17.57);
        path.cubicTo(14.73, 18.23, 13.48, 18.63, 12, 18.63);
        path.cubicTo(9.14, 18.63, 6.71, 16.7, 5.84, 14.1);
        path.lineTo(2.18, 14.1);
        path.lineTo(2.18, 16.94);
        path.cubicTo(3.99, 20.53, 7.7, 23, 12, 23);
        path.closeSubpath();
        painter.fillPath(path, QColor(QRgb(0x34A853)));
    }
    {
        // Its lower slanted edge covers the square corner green leaves at (2.18, 14.1).
        QPainterPath path;
        path.moveTo(5.84, 14.09);
        path.cubicTo(5.62, 13.43, 5.49, 12.73, 5.49, 12);
        path.cubicTo(5.49, 11.27, 5.62, 10.57, 5.84, 9.91);
        path.lineTo(5.84, 7.07);
        path.lineTo(2.18, 7.07);
        path.cubicTo(1.43, 8.55, 1, 10.22, 1, 12);
        path.cubicTo(1, 13.78, 1.43, 15.45, 2.18, 16.93);
        path.lineTo(5.03, 14.71);
        path.lineTo(5.84, 14.09);
        path.closeSubpath();
        painter.fillPath(path, QColor(QRgb(0xFBBC05)));
    }
    {
        // The edge from (2.18, 7.07) to (5.84, 9.91) cuts off yellow's upper corner, so red has to
        // come after yellow.
        QPainterPath path;
        path.moveTo(12, 5.38);
        path.cubicTo(13.62, 5.38, 15.06, 5.94, 16.21, 7.02);
        path.lineTo(19.36, 3.87);
        path.cubicTo(17.45, 2.09, 14.97, 1, 12, 1);
        path.cubicTo(7.7, 1, 3.99, 3.47, 2.18, 7.07);
        path.lineTo(5.84, 9.91);
        path.cubicTo(6.71, 7.31, 9.14, 5.38, 12, 5.38);
        path.closeSubpath();
        painter.fillPath(path, QColor(QRgb(0xEA4335)));
    }
    painter.restore();
}

} // namespace qb
