#include "core/app/config/asset_licenses.h"

#include "core/app/config/missing_asset_error.h"

#include <QFile>

namespace qb {

void registerAssetLicenses(LicenseRegistry& registry, QString path)
{
    registry.addLicense([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw MissingAssetError(path);
        QStringList paragraphs = QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        while (!paragraphs.isEmpty() && paragraphs.last().isEmpty())
            paragraphs.removeLast();
        return QList<LicenseEntry>{{{QStringLiteral("Source Code Pro")}, paragraphs}};
    });
}

} // namespace qb
