/*
 * Keeps callbacks and joins their results anew on each request; any caching is left to the
 * collectors.
 */
#include "core/app/config/license_registry.h"

namespace qb {

void LicenseRegistry::addLicense(Collector collector)
{
    _collectors.append(std::move(collector));
}

QList<LicenseEntry> LicenseRegistry::licenses() const
{
    QList<LicenseEntry> entries;
    // If one collector throws, the entries gathered before it are lost with the request.
    for (const Collector& collect : _collectors)
        entries.append(collect());
    return entries;
}

LicenseRegistry& LicenseRegistry::shared()
{
    static LicenseRegistry registry;
    return registry;
}

} // namespace qb
