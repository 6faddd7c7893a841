/*
 * Hands back an empty updater pointer after one info line and awaits nothing, so the caller gets
 * its answer without waiting.
 */
#include "core/app/updates/velopack_updater.h"

#include "core/app/updates/app_updater.h"
#include "core/utils/logging/log.h"

namespace qb {

QCoro::Task<std::shared_ptr<AppUpdater>> VelopackUpdater::attach()
{
    Log::info(QStringLiteral("Velopack: not an installed copy, self-update is off (%1)")
                  .arg(QStringLiteral("this build has no Velopack runtime")));
    co_return std::shared_ptr<AppUpdater>();
}

} // namespace qb
