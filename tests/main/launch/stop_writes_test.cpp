// What a stop waits for before the event loop ends: the keyring's writes and the drafts', under one bound.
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
    std::shared_ptr<SharedResult<void>> ended = SharedResult<void>::create();

    void end()
    {
        if (!ended->settled())
            ended->resolve();
    }
    QCoro::Task<> wait() const { return waitFor(ended); }

private:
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
    QCoro::Task<> settled() override { return writes.wait(); }
    const ValueNotifier<bool>& keeping() const override { return _keeping; }

private:
    ValueNotifier<bool> _keeping{true};
};

TEST(StopWrites, TheKeyringAndTheDraftsShareOneBound)
{
    const struct {
        const char* name;
        std::optional<std::chrono::milliseconds> keyringEnds;
        std::optional<std::chrono::milliseconds> draftsEnd;
        std::chrono::milliseconds finished;
        QStringList warnings;
    } cases[] = {
        {"both in time", 1000ms, 2500ms, 2500ms, {}},
        {"a stalled keyring",
         std::nullopt,
         1000ms,
         3000ms,
         {"Stopping before the keyring's writes ended: waited 3000 ms"}},
        {"a slow keyring, then drafts that never end",
         2000ms,
         std::nullopt,
         3000ms,
         {"Stopping before the drafts were written: waited 3000 ms"}},
        {"neither",
         std::nullopt,
         std::nullopt,
         3000ms,
         {"Stopping before the keyring's writes ended: waited 3000 ms",
          "Stopping before the drafts were written: waited 3000 ms"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        LogCapture log;
        HeldWrites keyring;
        const auto drafts = std::make_shared<HeldDraftStore>();
        bool abandoned = false;
        bool finished = false;
        const auto finish = [](QCoro::Task<> writes, bool* finished) -> QCoro::Task<> {
            co_await std::move(writes);
            *finished = true;
        };
        // Let go, the drafts' statements fail at once.
        QCoro::Task<> running = finish(finishWrites(
                                           keyring.wait(), drafts,
                                           [&] {
                                               abandoned = true;
                                               drafts->writes.end();
                                           },
                                           3000ms),
                                       &finished);
        std::chrono::milliseconds now{0};
        while (!finished && now < 10s) {
            time.advance(100ms);
            now += 100ms;
            if (c.keyringEnds && now == *c.keyringEnds)
                keyring.end();
            if (c.draftsEnd && now == *c.draftsEnd)
                drafts->writes.end();
            time.flush();
        }
        EXPECT_EQ(now, c.finished);
        EXPECT_EQ(log.lines(LogLevel::warning), c.warnings);
        EXPECT_EQ(abandoned, !c.draftsEnd || *c.draftsEnd > 3000ms);
        EXPECT_EQ(time.pendingSleepers(), 0) << "a bound left armed";
        keyring.end();
    }
}

} // namespace
} // namespace qb
