#pragma once

#include "core/app/config/license_registry.h"
#include "core/app/config/oss_license_group.h"

#include <QList>
#include <QString>

namespace qb {

// Whether package name `a` sorts before `b`: code units compared with the ASCII capitals folded to lower
// case, a prefix before what it starts, and names equal when folded ordered by their first raw difference
// (capitals first).
bool ossNameLess(const QString& a, const QString& b);

// One group per package name the registry's entries cover, in name order; an entry naming several
// packages stands in each of their groups. The registry's failure passes through.
QList<OssLicenseGroup> loadOssLicenses(const LicenseRegistry& registry = LicenseRegistry::shared());

} // namespace qb
