#pragma once

#include <QColor>
#include <QString>

namespace qb {

// The thin contour drawn along the inner edge of a liquid skin.
struct MorphStroke {
    QColor color;
    double width = 1.0;

    QString toString() const;

    bool operator==(const MorphStroke&) const = default;
};

size_t qHash(const MorphStroke& stroke, size_t seed = 0) noexcept;

} // namespace qb
