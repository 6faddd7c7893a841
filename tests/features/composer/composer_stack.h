#pragma once

#include "core/data/sources/local/draft_store.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/async/shared_result.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/describe.h"
#include "features/composer/state/composer_state_controller.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"

#include <QCoroTimer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace qb {

// The draft store as the composer uses it, counting its writes; while `gate` is set, loads wait for it.
class CountingDraftStore final : public DraftStore {
public:
    explicit CountingDraftStore(std::shared_ptr<DraftStore> inner) : _inner(std::move(inner)) {}

    [[nodiscard]] QCoro::Task<std::optional<JsonValue>> load(QString key) override
    {
        return gatedLoad(_inner, gate, std::move(key));
    }
    [[nodiscard]] QCoro::Task<> save(QString key, JsonValue draft) override
    {
        ++saves;
        return tracked(_inner->save(std::move(key), std::move(draft)), _writing);
    }
    [[nodiscard]] QCoro::Task<> clear(QString key) override
    {
        ++clears;
        return tracked(_inner->clear(std::move(key)), _writing);
    }
    [[nodiscard]] QCoro::Task<> clearAll() override { return _inner->clearAll(); }
    [[nodiscard]] QCoro::Task<bool> tryClearAll() override { return _inner->tryClearAll(); }
    [[nodiscard]] QCoro::Task<> settled() override { return _inner->settled(); }
    const ValueNotifier<bool>& keeping() const override { return _inner->keeping(); }

    int writes() const { return saves + clears; }
    // No write is still on its way to the database.
    bool idle() const { return *_writing == 0; }

    int saves = 0;
    int clears = 0;
    std::shared_ptr<SharedResult<void>> gate;

private:
    static QCoro::Task<std::optional<JsonValue>> gatedLoad(std::shared_ptr<DraftStore> inner,
                                                           std::shared_ptr<SharedResult<void>> gate, QString key)
    {
        if (gate)
            co_await gate->wait();
        co_return co_await inner->load(key);
    }

    static QCoro::Task<> tracked(QCoro::Task<> write, std::shared_ptr<int> writing)
    {
        ++*writing;
        co_await std::move(write);
        --*writing;
    }

    std::shared_ptr<DraftStore> _inner;
    std::shared_ptr<int> _writing = std::make_shared<int>(0);
};

// Composers over the mock back end of one scenario, with their drafts in the stack's SQLite file.
class ComposerStack : public MockStack {
protected:
    explicit ComposerStack(MockScenario chosen = MockScenario::lived) : _chosen(chosen) {}

    void SetUp() override
    {
        MockStack::SetUp();
        useScenario(_chosen);
    }
    // Every composer is closed as its sheet would close it, and its last answers and draft writes land
    // while the stack is still there.
    void TearDown() override
    {
        delays.hold = false;
        delays.endAll();
        for (const auto& composer : _composers) {
            if (const auto alive = composer.lock())
                alive->dispose();
        }
        until([&] {
            if (time.pendingSleepers() > 0)
                time.advance(std::chrono::milliseconds(100));
            return std::all_of(_composers.cbegin(), _composers.cend(), [](const auto& c) { return c.expired(); });
        });
        MockStack::TearDown();
        until([&] { return store->idle(); });
    }

    // The stack owns the client; composers borrow it.
    std::shared_ptr<LarkMoorAPI> sharedApi() { return std::shared_ptr<LarkMoorAPI>(std::shared_ptr<void>(), &api); }

    std::shared_ptr<ComposerStateController> open(const ComposerIntent& intent = ComposerIntent::blank())
    {
        auto composer = makeController<ComposerStateController>(sharedApi(), ComposerDrafts(store), intent);
        closeAtTheEnd(composer);
        return composer;
    }
    void closeAtTheEnd(const std::shared_ptr<ComposerStateController>& composer) { _composers.push_back(composer); }
    // Opened, with "init" run to its end.
    std::shared_ptr<ComposerStateController> opened(const ComposerIntent& intent = ComposerIntent::blank())
    {
        auto composer = open(intent);
        awaitTask(composer->init());
        return composer;
    }

    // Runs the event loop (the database answers from its own thread) until `done` holds.
    static void until(std::function<bool()> done) { awaitTask(turnsUntil(std::move(done))); }

    // Friend 2 of the lived scenario, and the media of its letter "sent-001" as a locked forward.
    QString friendTwo() const { return MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(1).id; }
    Media sentMedia() const
    {
        for (const MockOutboxLetter& letter : MockSeeds::of(MockScenario::lived, time).outbox) {
            if (letter.id == u"sent-001")
                return letter.media;
        }
        throw std::logic_error("the lived outbox has no sent-001");
    }
    ComposerIntent forward() const { return ComposerIntent::forward(sentMedia(), QStringLiteral("sent-001")); }

    // The requests the back end was handed with this method and URL path, in order.
    QList<HttpRequest> sentRequests(const QString& method, const QString& path) const
    {
        QList<HttpRequest> found = received();
        found.removeIf([&](const HttpRequest& r) { return r.method != method || r.url.path() != path; });
        return found;
    }

    std::optional<JsonValue> stored(const ComposerIntent& intent)
    {
        return awaitTask(drafts->load(ComposerDrafts::keyFor(intent)));
    }

    std::shared_ptr<CountingDraftStore> store = std::make_shared<CountingDraftStore>(drafts);

private:
    static QCoro::Task<> turnsUntil(std::function<bool()> done)
    {
        while (!done()) {
            QTimer turn;
            turn.setSingleShot(true);
            turn.start(0);
            co_await turn;
        }
    }

    MockScenario _chosen;
    std::vector<std::weak_ptr<ComposerStateController>> _composers;
};

} // namespace qb
