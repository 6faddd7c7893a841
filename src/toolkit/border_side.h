#pragma once

#include <QColor>
#include <QString>

namespace qb {

// A stroke along a shape's outline, drawn inside it.
struct BorderSide {
    QColor color = Qt::black;
    qreal width = 1.0;

    QString toString() const;

    bool operator==(const BorderSide&) const = default;
};

size_t qHash(const BorderSide& side, size_t seed = 0) noexcept;

} // namespace qb
