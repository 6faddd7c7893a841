#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace qb {

// A stroke along a shape's outline, drawn inside it. Shapes hold an optional side; none draws nothing.
struct BorderSide {
    QColor color = Qt::black;
    qreal width = 1.0;

    QString toString() const;

    // Colour and width blend; none blends as a transparent side of width 0, and a width that the blend
    // takes below 0 gives none.
    static std::optional<BorderSide> lerp(const std::optional<BorderSide>& a, const std::optional<BorderSide>& b,
                                          double t);

    bool operator==(const BorderSide&) const = default;
};

size_t qHash(const BorderSide& side, size_t seed = 0) noexcept;

} // namespace qb
