#pragma once

#include "core/app/updates/update_offer.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// The update framework of an installed copy.
class AppUpdater {
public:
    virtual ~AppUpdater() = default;

    // The running version as the framework knows it.
    virtual QString currentVersion() const = 0;
    // The newest release when it is newer than the running one.
    [[nodiscard]] virtual QCoro::Task<std::optional<UpdateOffer>> check() = 0;
    // Downloads the newest release, yielding the percentage done; ends once it is downloaded.
    [[nodiscard]] virtual QCoro::AsyncGenerator<int> download() = 0;
    // Applies the downloaded release and starts it in place of this process; returns only by failing.
    [[nodiscard]] virtual QCoro::Task<> updateAndRestart() = 0;
};

} // namespace qb
