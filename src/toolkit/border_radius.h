#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace qb {

// The radii of a shape's four corners, each with its own x and y radius (equal radii: a circular corner),
// for left-to-right layout.
struct BorderRadius {
    struct Corner {
        qreal x = 0;
        qreal y = 0;

        bool isCircular() const { return x == y; }
        // Exact, unlike QSizeF's fuzzy comparison: corners either match or they do not.
        bool operator==(const Corner&) const = default;
    };

    Corner topLeft;
    Corner topRight;
    Corner bottomRight;
    Corner bottomLeft;

    constexpr BorderRadius() = default;
    // One circular radius on every corner; implicit, since that is how almost every shape is given.
    constexpr BorderRadius(qreal circular)
        : topLeft{circular, circular}, topRight{circular, circular}, bottomRight{circular, circular}, bottomLeft{
                                                                                                          circular,
                                                                                                          circular}
    {
    }
    constexpr BorderRadius(Corner topLeft, Corner topRight, Corner bottomRight, Corner bottomLeft)
        : topLeft(topLeft), topRight(topRight), bottomRight(bottomRight), bottomLeft(bottomLeft)
    {
    }

    // The radius when every corner is circular with the same radius; none otherwise.
    std::optional<qreal> uniform() const;
    // Every radius scaled down by one factor so that the corners along each side fit in `size`.
    BorderRadius fitted(QSizeF size) const;
    // Every radius less `delta`, not below 0 (the outline of a shape inset by `delta`).
    BorderRadius deflated(qreal delta) const;

    // Corner by corner, radius by radius.
    static BorderRadius lerp(const BorderRadius& a, const BorderRadius& b, double t);

    // "16.0" when uniform, else every corner: "BorderRadius.only(topLeft: Radius.elliptical(16.0, 8.0), …)".
    QString toString() const;

    bool operator==(const BorderRadius&) const = default;
};

size_t qHash(const BorderRadius& radius, size_t seed = 0) noexcept;

} // namespace qb
