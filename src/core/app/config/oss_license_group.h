#pragma once

#include "core/app/config/license_entry.h"

#include <QList>
#include <QString>

namespace qb {

// The licences of one package, as the licences list groups them: its licence page shows the entries
// under the package's name.
struct OssLicenseGroup {
    QString packageName;
    QList<LicenseEntry> entries;

    bool operator==(const OssLicenseGroup&) const = default;
};

} // namespace qb
