#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace qb {

// Where a line of text sits: its height, and its baseline measured from the line's top.
struct TextLineMetrics {
    qreal height = 0.0;
    qreal baseline = 0.0;

    bool operator==(const TextLineMetrics&) const = default;
};

// The look of a run of text. Line height is given as a multiple of the font size, with the leading
// shared evenly above and below the glyphs, on the alphabetic baseline. Fonts are built from the family
// alone; a family the application carries under a name of its own resolves through FontFaces, whose
// further families give the glyphs the first lacks.
struct TextStyle {
    std::optional<QColor> color;
    QString fontFamily;
    std::optional<int> fontWeight;  // 100 … 900; none reads as 400
    std::optional<double> fontSize; // logical pixels
    std::optional<double> height;   // line height as a multiple of the font size
    std::optional<double> letterSpacing;

    int weightOrNormal() const { return fontWeight.value_or(400); }

    // The font at this style's size times `textScale` (the density and system text factor).
    QFont font(double textScale = 1.0) const;
    TextLineMetrics lineMetrics(double textScale = 1.0) const;

    // Colours, sizes, heights and spacings blend; weights move along 100 … 900; the family switches
    // half-way.
    static TextStyle lerp(const TextStyle& a, const TextStyle& b, double t);

    bool operator==(const TextStyle&) const = default;
};

} // namespace qb
