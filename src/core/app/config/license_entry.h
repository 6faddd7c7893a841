#pragma once

#include <QHashFunctions>
#include <QList>
#include <QStringList>

namespace qb {

// One paragraph of a licence text: its lines joined, and how far in it stands.
struct LicenseParagraph {
    // The indent of a paragraph the text centres (a title set apart with leading spaces).
    static constexpr int centeredIndent = -1;

    QString text;
    // Steps of the page's indent unit, or centeredIndent.
    int indent = 0;

    bool operator==(const LicenseParagraph&) const = default;
};

inline size_t qHash(const LicenseParagraph& paragraph, size_t seed = 0) noexcept
{
    return qHashMulti(seed, paragraph.text, paragraph.indent);
}

// One licence the licences page lists: the packages it covers and its text in paragraphs.
struct LicenseEntry {
    QStringList packages;
    QList<LicenseParagraph> paragraphs;

    bool operator==(const LicenseEntry&) const = default;
};

} // namespace qb
