/*
 * Runs a tick repeatedly in a detached coroutine that sleeps between calls, each start having its
 * own stop source.
 */
#include "desktop_kit/text_area/text_area_repeat.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"

namespace qb {

namespace {

QCoro::Task<> repeat(QPointer<QObject> owner, std::chrono::milliseconds wait, TextAreaRepeat::Tick tick,
                     std::stop_token stop)
{
    for (;;) {
        co_await Sleeper::current().sleep(wait, stop);
        // Checked after the sleep, since either may have changed during it.
        if (stop.stop_requested() || !owner)
            co_return;
        wait = tick().value_or(wait);
    }
}

} // namespace

void TextAreaRepeat::start(QObject* owner, std::chrono::milliseconds first, Tick tick)
{
    stop();
    _stop = std::stop_source();
    spawnDetached(repeat(owner, first, std::move(tick), _stop.get_token()), QStringLiteral("TextAreaRepeat"));
}

void TextAreaRepeat::stop()
{
    if (_stop.stop_possible())
        _stop.request_stop();
    // A source without a state makes running() false until the next start.
    _stop = std::stop_source(std::nostopstate);
}

} // namespace qb
