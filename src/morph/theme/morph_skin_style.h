#pragma once

#include <QString>

namespace qb {

// The named parameters of the liquid field a skin is traced from.
struct MorphSkinStyle {
    QString name;
    double k = 0.0;    // blend radius of the liquid union
    double cell = 0.0; // sampling cell of the field
    int minCell = 0;   // smallest cell

    // The one style: "ink".
    static const MorphSkinStyle& ink();

    // "MorphSkinStyle.ink"
    QString toString() const { return QStringLiteral("MorphSkinStyle.") + name; }

    bool operator==(const MorphSkinStyle&) const = default;
};

size_t qHash(const MorphSkinStyle& style, size_t seed = 0) noexcept;

} // namespace qb
