#pragma once

#include "toolkit/border_radius.h"
#include "toolkit/border_side.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>

class QPainter;

namespace qb {

// A rounded rectangle or a rounded superellipse with a radius per corner and an optional side.
struct RoundedBorder {
    enum class Kind { roundedRectangle, roundedSuperellipse };

    Kind kind = Kind::roundedSuperellipse;
    BorderRadius radius;
    std::optional<BorderSide> side;

    // The outline of the shape in `rect`.
    QPainterPath path(const QRectF& rect) const;
    // Fills the shape and strokes its side inside the outline, antialiased.
    void paint(QPainter& painter, const QRectF& rect, const QColor& fill) const;

    // Radii and sides blend corner by corner; between two kinds the shape switches kind halfway.
    static RoundedBorder lerp(const RoundedBorder& a, const RoundedBorder& b, double t);

    QString toString() const;

    bool operator==(const RoundedBorder&) const = default;
};

size_t qHash(const RoundedBorder& border, size_t seed = 0) noexcept;

} // namespace qb
