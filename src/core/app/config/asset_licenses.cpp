/*
 * Each shipped licence becomes one collector that owns its record and a shared cache cell, so
 * nothing refers back to the list once registration is done. The first call fills the cell and
 * later calls copy from it.
 */
#include "core/app/config/asset_licenses.h"

#include "core/app/config/license_paragraphs.h"
#include "core/app/config/missing_asset_error.h"

#include <QFile>
#include <memory>
#include <optional>

namespace qb {

void registerAssetLicenses(LicenseRegistry& registry, QList<ShippedLicense> licenses)
{
    for (ShippedLicense& license : licenses) {
        // The text is parsed once; the licences page reads the list again on every visit.
        auto parsed = std::make_shared<std::optional<LicenseEntry>>();
        registry.addLicense([license = std::move(license), parsed] {
            if (!*parsed) {
                QFile file(license.text);
                // The throw comes before the cell is filled, so the next request tries the file
                // again.
                if (!file.open(QIODevice::ReadOnly))
                    throw MissingAssetError(license.text);
                *parsed = LicenseEntry{.packages = license.packages,
                                       .paragraphs = licenseParagraphs(QString::fromUtf8(file.readAll()))};
            }
            return QList<LicenseEntry>{**parsed};
        });
    }
}

} // namespace qb
