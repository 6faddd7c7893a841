// What the mail book costs on screen with 1,000 correspondents, at a device pixel ratio of 1: the loaded
// book from its first state to its first painted frame, one wheel notch to the next frame, and one key
// typed into the search to the next frame, each frame painted once by the window, as on screen.
#include "core/data/sources/remote/mock/mock_world.h"
#include "features/mail/screens/mail_loaded_state.h"
#include "features/mail/state/mail_state.h"
#include "support/bench_application.h"
#include "support/synthetic_seeds.h"
#include "support/ui/test_host.h"
#include "support/window_frame.h"
#include "toolkit/scroll/scroll_view.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <chrono>

namespace qb {
namespace {

using namespace std::chrono_literals;

constexpr int kFriends = 1'000;

MailState bookOf(int friends)
{
    MockWorld world(MockScenario::lived, syntheticSeeds(10'000, friends));
    const CorrespondentsResponse book = world.correspondents();
    return MailState{.stateType = StateType::success, .self = book.self, .friends = book.friends};
}

MailLoadedState* newBook()
{
    return new MailLoadedState({.onOpen = [](const Correspondent&) {},
                                .onSendTrack = [](const Correspondent&) {},
                                .onInvite = [](std::optional<InviteDoor>) {},
                                .onClearSearch = [] {},
                                .onRefresh = []() -> QCoro::Task<> { co_return; }});
}

// From the loaded state handed to a new book to its first painted frame.
void BM_MailBookFirstFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    const MailState book = bookOf(kFriends);
    TestHost host(QSize(560, 800));
    for (auto _ : state) {
        MailLoadedState* view = host.place(newBook());
        view->apply(book, std::nullopt);
        paintWindowFrame(host);
        state.PauseTiming();
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MailBookFirstFrame)->Unit(benchmark::kMillisecond);

// One wheel notch down the book, its scroll run to rest, and the frame after it.
void BM_MailBookWheelFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    TestHost host(QSize(560, 800));
    MailLoadedState* view = host.place(newBook());
    view->apply(bookOf(kFriends), std::nullopt);
    paintWindowFrame(host);
    ScrollView& scroll = view->view();
    const QPointF at(scroll.width() / 2.0, scroll.height() / 2.0);
    int notch = 0;
    for (auto _ : state) {
        // Down, and back up every 200 notches, so the frames stay within the book.
        const int delta = (notch++ / 200) % 2 == 0 ? -120 : 120;
        QWheelEvent wheel(at, scroll.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scroll, &wheel);
        host.time().advance(16ms);
        paintWindowFrame(host);
    }
    state.counters["offset"] = scroll.controller().offset();
}
BENCHMARK(BM_MailBookWheelFrame)->Unit(benchmark::kMicrosecond);

// A search of one letter, then of two: each key's state applied and the frame after it.
void BM_MailBookTypedKey(benchmark::State& state)
{
    ensureWidgetApplication();
    TestHost host(QSize(560, 800));
    MailLoadedState* view = host.place(newBook());
    MailState book = bookOf(kFriends);
    view->apply(book, std::nullopt);
    paintWindowFrame(host);
    const QStringList queries{QStringLiteral("e"), QStringLiteral("en")};
    int key = 0;
    for (auto _ : state) {
        book.query = queries[key++ % queries.size()];
        view->apply(book, std::nullopt);
        paintWindowFrame(host);
    }
    state.counters["found"] = double(book.visibleFriends().size());
}
BENCHMARK(BM_MailBookTypedKey)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
