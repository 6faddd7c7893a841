#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"

#include <QList>
#include <chrono>
#include <memory>

namespace qb {

// The mock back end's delay in tests: none at all, or, while `hold` is set, each delay waits until the
// test ends it, in whatever order the test chooses.
class MockSleeper final : public Sleeper {
public:
    struct Held {
        std::chrono::milliseconds duration;
        std::shared_ptr<SharedResult<void>> gate;
    };

    bool hold = false;

    // The mock back end never stops a delay of its own.
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token = {}) override
    {
        if (!hold)
            return done();
        _held.append({duration, SharedResult<void>::create()});
        return _held.last().gate->wait();
    }

    // The delays asked for so far that are still running.
    QList<std::chrono::milliseconds> pending() const
    {
        QList<std::chrono::milliseconds> durations;
        for (const Held& held : _held) {
            if (!held.gate->settled())
                durations.append(held.duration);
        }
        return durations;
    }
    // Ends the index-th delay asked for; what waited on it runs on inside this call.
    void end(qsizetype index) { _held.at(index).gate->resolve(); }
    void endAll()
    {
        for (const Held& held : std::as_const(_held))
            held.gate->resolve();
    }

private:
    static QCoro::Task<> done() { co_return; }

    QList<Held> _held;
};

} // namespace qb
