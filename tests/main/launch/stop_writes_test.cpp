// What a stop waits for before the event loop ends: the keyring's writes, the drafts' and the database's
// others under one bound, then the database letting go under its own.
#include "core/data/sources/local/draft_store.h"
#include "core/utils/async/shared_result.h"
#include "main/launch/stop_writes.h"
#include "support/fake_time.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <optional>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Writes under way that end when the test says, or when the database lets them go.
class HeldWrites {
public:
    // Held through a shared pointer because a waiting coroutine keeps its own reference to it.
    std::shared_ptr<SharedResult<void>> ended = SharedResult<void>::create();

    void end()
    {
        // The schedule, the database letting go and the cleanup after the checks may each end the
        // same writes, so only the first call resolves the result and later ones do nothing.
        if (!ended->settled())
            ended->resolve();
    }
    QCoro::Task<> wait() const { return waitFor(ended); }

private:
    // Static, with the pointer taken by value: the coroutine's frame owns a copy and never reaches
    // back into this object while it is suspended.
    static QCoro::Task<> waitFor(std::shared_ptr<SharedResult<void>> ended) { co_await ended->wait(); }
};

class HeldDraftStore final : public DraftStore {
public:
    HeldWrites writes;

    QCoro::Task<std::optional<JsonValue>> load(QString) override { co_return std::nullopt; }
    QCoro::Task<> save(QString, JsonValue) override { co_return; }
    QCoro::Task<> clear(QString) override { co_return; }
    QCoro::Task<> clearAll() override { co_return; }
    QCoro::Task<bool> tryClearAll() override { co_return true; }
    // The one call of this store that can stay pending; loads, saves and clears complete at once,
    // so a delay in a case comes from `writes` alone.
    QCoro::Task<> settled() override { return writes.wait(); }
    const ValueNotifier<bool>& keeping() const override { return _keeping; }

private:
    ValueNotifier<bool> _keeping{true};
};

// The bound runs from the stop's asking: what the window's closing took before the writes are waited for
// is part of it.
TEST(StopWrites, TheKeyringTheDraftsAndTheDatabaseShareOneBoundAndLettingGoHasItsOwn)
{
    const struct {
        const char* name;
        // When each ends; never, unless the database is let go.
        std::optional<std::chrono::milliseconds> keyringEnds;
        std::optional<std::chrono::milliseconds> draftsEnd;
        std::optional<std::chrono::milliseconds> databaseEnds;
        // Letting the database go ends what it holds; false for a statement that runs on regardless.
        bool letsGo;
        // Fake time from the call to its end, in steps of 100 ms. Time already spent since the
        // stop was asked comes off the bound: asked 2500 ms before, 3000 - 2500 leaves 500 ms.
        std::chrono::milliseconds finished;
        // Whether the database was told to let go. A stalled keyring alone does not bring that
        // about; drafts or database writes still held at the bound do.
        bool abandoned;
        // Compared whole and in order, so an extra warning fails a case as surely as a lacking
        // one.
        QStringList warnings;
        // How long before the writes are waited for the stop was asked.
        std::chrono::milliseconds askedBefore = 0ms;
    } cases[] = {
        {"all in time", 1000ms, 2500ms, 2800ms, true, 2800ms, false, {}},
        {"a stalled keyring",
         std::nullopt,
         1000ms,
         1000ms,
         true,
         3000ms,
         false,
         {"Stopping before the keyring's writes ended: waited 3000 ms"}},
        {"a slow keyring, then drafts that never end",
         2000ms,
         std::nullopt,
         100ms,
         true,
         3000ms,
         true,
         {"Stopping before the drafts were written: waited 3000 ms"}},
        {"neither",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         true,
         3000ms,
         true,
         {"Stopping before the keyring's writes ended: waited 3000 ms",
          "Stopping before the drafts were written: waited 3000 ms"}},
        {"drafts in time, another write of the database not",
         100ms,
         100ms,
         std::nullopt,
         true,
         3000ms,
         true,
         {"Stopping before the database's writes ended: waited 3000 ms"}},
        {"a draft's statement held past the bound",
         100ms,
         std::nullopt,
         std::nullopt,
         false,
         3200ms,
         true,
         {"Stopping before the drafts were written: waited 3000 ms",
          "Stopping while a statement of the database still runs: waited 200 ms more"}},
        {"asked 2500 ms before, drafts never end",
         100ms,
         std::nullopt,
         100ms,
         true,
         500ms,
         true,
         {"Stopping before the drafts were written: waited 3000 ms"},
         2500ms},
        {"asked past the bound, a keyring that ends at once",
         100ms,
         std::nullopt,
         100ms,
         true,
         100ms,
         true,
         {"Stopping before the keyring's writes ended: waited 3000 ms",
          "Stopping before the drafts were written: waited 3000 ms"},
         4000ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared first in the case, so it is destroyed last, after the writes and the task that
        // wait on its clock.
        FakeTime time;
        LogCapture log;
        HeldWrites keyring;
        HeldWrites database;
        const auto drafts = std::make_shared<HeldDraftStore>();
        bool abandoned = false;
        bool finished = false;
        // Turns the end of the task into a flag the loop can poll between steps of time. The
        // parameters are copied into the coroutine's frame, so the flag's pointer must stay valid
        // until the task ends.
        const auto finish = [](QCoro::Task<> writes, bool* finished) -> QCoro::Task<> {
            co_await std::move(writes);
            *finished = true;
        };
        // The first callable waits for the database's writes, the second lets the database go.
        // Both capture locals by reference, so the task must end within this case.
        const StoppingDatabase stopping{[&database] { return database.wait(); },
                                        [&] {
                                            abandoned = true;
                                            // The call is recorded before this check, so a
                                            // statement that runs on still counts as abandoned;
                                            // its writes stay held, and the second bound then runs
                                            // out at 3000 + 200 = 3200 ms.
                                            if (!c.letsGo)
                                                return;
                                            drafts->writes.end();
                                            database.end();
                                        }};
        // The moment of asking is put on the fake clock, behind the present by `askedBefore`; with
        // 4000 ms the whole bound of 3000 ms is gone before the call.
        const std::chrono::microseconds asked = std::chrono::microseconds(time.elapsed()) - c.askedBefore;
        QCoro::Task<> running = finish(finishWrites(keyring.wait(), drafts, stopping, asked, 3000ms, 200ms), &finished);
        std::chrono::milliseconds now{0};
        // The cap makes a stop that never ends fail on the time below instead of hanging the test.
        while (!finished && now < 10s) {
            // Time moves before the writes due at that moment end, and the flush comes after both,
            // before `finished` is looked at again.
            time.advance(100ms);
            now += 100ms;
            if (c.keyringEnds && now == *c.keyringEnds)
                keyring.end();
            if (c.draftsEnd && now == *c.draftsEnd)
                drafts->writes.end();
            if (c.databaseEnds && now == *c.databaseEnds)
                database.end();
            time.flush();
        }
        EXPECT_EQ(now, c.finished);
        EXPECT_EQ(log.lines(LogLevel::warning), c.warnings);
        EXPECT_EQ(abandoned, c.abandoned);
        // Matters most where the writes win: ending at 2800 ms must also drop the sleeper that had
        // 200 ms of the bound to go.
        EXPECT_EQ(time.pendingSleepers(), 0) << "a bound left armed";
        // Some cases leave writes held for good. Ending them lets coroutines still waiting run out
        // while the locals exist, and doing it after the checks keeps it from changing a result.
        keyring.end();
        drafts->writes.end();
        database.end();
    }
}

} // namespace
} // namespace qb
