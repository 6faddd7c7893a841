#pragma once

#include "core/app/config/license_registry.h"
#include "core/app/config/shipped_license.h"

namespace qb {

// Registers the licence of everything the program ships, once at start. A text is read and split into
// paragraphs only when the licence list is first asked for; a missing text fails that request.
void registerAssetLicenses(LicenseRegistry& registry = LicenseRegistry::shared(),
                           QList<ShippedLicense> licenses = shippedLicenses());

} // namespace qb
