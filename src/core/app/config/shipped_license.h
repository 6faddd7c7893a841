#pragma once

#include <QList>
#include <QStringList>

namespace qb {

// A licence the build took from a package the program ships: the names the licences page lists it
// under, the Debian or npm packages its text came from, where the text is compiled in, and the
// resources the application embeds from those packages.
struct ShippedLicense {
    QStringList packages;
    QStringList sources;
    QString text;
    QStringList assets;

    bool operator==(const ShippedLicense&) const = default;
};

// Everything the build ships, generated when the build is configured.
const QList<ShippedLicense>& shippedLicenses();

} // namespace qb
