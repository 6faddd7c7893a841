/*
 * Sorts licence entries into one group per package and orders the groups by name. One pass over
 * the entries fills the groups through a hash from name to position, and the sort follows. Package
 * names are unique among the groups and ossNameLess ties only identical names, so the order of the
 * groups does not depend on the registry's order.
 */
#include "features/profile/screens/about/oss_licenses.h"

#include <QHash>
#include <algorithm>

namespace qb {

namespace {

// Only A to Z change, so 'Q' becomes 'q' while digits, signs and letters outside ASCII keep their
// value.
char16_t foldedAscii(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

} // namespace

bool ossNameLess(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = foldedAscii(a[i].unicode());
        const char16_t right = foldedAscii(b[i].unicode());
        if (left != right)
            return left < right;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Equal when folded: the raw units decide, so a capital comes before its small letter.
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return a[i].unicode() < b[i].unicode();
    }
    // Identical names are not less than each other, as std::sort requires.
    return false;
}

QList<OssLicenseGroup> loadOssLicenses(const LicenseRegistry& registry)
{
    const QList<LicenseEntry> entries = registry.licenses();
    // Holds positions in groups and not pointers, because appending may move the elements. The
    // positions stop being true once the list is sorted below.
    QHash<QString, qsizetype> groupOf;
    QList<OssLicenseGroup> groups;
    for (const LicenseEntry& entry : entries) {
        for (const QString& package : entry.packages) {
            auto found = groupOf.constFind(package);
            if (found == groupOf.cend()) {
                found = groupOf.insert(package, groups.size());
                groups.append({.packageName = package, .entries = {}});
            }
            // Within a group the entries keep the registry's order; the sort moves whole groups
            // only.
            groups[*found].entries.append(entry);
        }
    }
    std::sort(groups.begin(), groups.end(), [](const OssLicenseGroup& a, const OssLicenseGroup& b) {
        return ossNameLess(a.packageName, b.packageName);
    });
    return groups;
}

} // namespace qb
