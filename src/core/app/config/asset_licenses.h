#pragma once

#include "core/app/config/license_registry.h"

#include <QString>

namespace qb {

// Registers the licence of the application's own font, Source Code Pro, once at start. Its text is read
// from `path` only when the licence list is asked for; a missing text fails that request.
void registerAssetLicenses(LicenseRegistry& registry = LicenseRegistry::shared(),
                           QString path = QStringLiteral(":/assets/fonts/OFL.txt"));

} // namespace qb
