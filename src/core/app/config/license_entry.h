#pragma once

#include <QStringList>

namespace qb {

// One licence the licences page lists: the packages it covers and its text in paragraphs.
struct LicenseEntry {
    QStringList packages;
    QStringList paragraphs;

    bool operator==(const LicenseEntry&) const = default;
};

} // namespace qb
