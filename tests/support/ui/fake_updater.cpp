#include "support/ui/fake_updater.h"

#include <stdexcept>

namespace qb {

QString FakeUpdater::currentVersion() const
{
    return QStringLiteral("1.4.0");
}

QCoro::Task<std::optional<UpdateOffer>> FakeUpdater::check()
{
    ++checks;
    if (checkHasABug)
        throw std::logic_error("feed parser bug");
    co_return offer;
}

QCoro::AsyncGenerator<int> FakeUpdater::download()
{
    // Read now: a test may script the next download while this one is held.
    const QList<int> percentages = progress;
    const bool fails = downloadFailsAfterProgress;
    const std::shared_ptr<SharedResult<void>> gate = held;
    for (int percent : percentages)
        co_yield percent;
    if (gate)
        co_await *gate;
    if (fails)
        throw FeedDown();
}

QCoro::Task<> FakeUpdater::updateAndRestart()
{
    ++restarts;
    throw FeedDown();
}

} // namespace qb
