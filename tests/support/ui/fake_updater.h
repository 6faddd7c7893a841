#pragma once

#include "core/app/updates/app_updater.h"
#include "core/utils/async/shared_result.h"
#include "json/app_exception.h"

#include <QList>
#include <memory>

namespace qb {

// The failure the fake's feed and restart raise.
class FeedDown : public AppException {
public:
    QString toString() const override { return QStringLiteral("FeedDown: 503"); }
};

// An installed copy's update framework as a test scripts it: version 1.4.0, the offer a check finds,
// the percentages a download reports, and a download that stays open after them until `held` settles.
class FakeUpdater final : public AppUpdater {
public:
    std::optional<UpdateOffer> offer;
    QList<int> progress;
    bool downloadFailsAfterProgress = false;
    bool checkHasABug = false;
    // Set before a download starts to hold it open after its percentages.
    std::shared_ptr<SharedResult<void>> held;
    int checks = 0;
    int restarts = 0;

    QString currentVersion() const override;
    QCoro::Task<std::optional<UpdateOffer>> check() override;
    QCoro::AsyncGenerator<int> download() override;
    QCoro::Task<> updateAndRestart() override;
};

} // namespace qb
