#pragma once

#include "core/app/config/license_entry.h"

#include <QList>
#include <functional>

namespace qb {

// The licences of what the application carries. Collectors are registered at start and run only when
// the list is asked for, so start-up never loads a licence text.
class LicenseRegistry {
public:
    using Collector = std::function<QList<LicenseEntry>()>;

    void addLicense(Collector collector);
    // Every collector's entries in registration order; a collector's error passes through.
    QList<LicenseEntry> licenses() const;

    static LicenseRegistry& shared();

private:
    QList<Collector> _collectors;
};

} // namespace qb
