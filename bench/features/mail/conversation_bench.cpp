// What a conversation of 500 letters costs on screen: its page opened (the letters read from a warmed
// response store) up to its first painted frame, and one wheel step over it, each frame painted once by the
// window, as on screen, at a device pixel ratio of 1.
#include "core/app/config/pill_lift_controller.h"
#include "core/app/frame/frame_scopes.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/token_storage.h"
#include "platform/channels/channel_registry.h"
#include "platform/ini_preferences.h"
#include "support/bench_application.h"
#include "support/mock_images.h"
#include "support/synthetic_seeds.h"
#include "support/window_frame.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <chrono>

namespace qb {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kLetters = 500;
const QString kFriend = QStringLiteral("user-theo");

QCoro::Task<std::optional<QString>> noToken()
{
    co_return std::nullopt;
}

// The back end answers after 20 ms, as a near network would: the page's first frame comes from the store.
class NearBackEnd final : public Sleeper {
public:
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds, std::stop_token stop = {}) override
    {
        return Sleeper::fallback().sleep(std::chrono::milliseconds(20), std::move(stop));
    }
};

// The lived world grown until every friend has about 500 letters, its back end behind the whole chain and
// a response store; a window with the scopes the application frame gives a page, 560 × 800.
struct ConversationWorld {
    ConversationWorld()
        : world(MockScenario::lived, syntheticSeeds(kLetters * friendCount(), 0)),
          factory(std::make_shared<HttpFactory>(
              std::make_shared<NetworkCache>(std::make_shared<CacheDatabase>(dir.filePath("network_cache.sqlite"))),
              noToken, tokens(), "quillbay/0.1.0/windows",
              [this] { return std::make_shared<MockBackend>([this]() -> MockWorld& { return world; }, backEnd); })),
          api(std::make_shared<LarkMoorAPI>(factory, mockOrigin() + "/api")), chrome(registry),
          preferences(std::make_shared<IniPreferences>(dir.filePath(QStringLiteral("preferences.ini"))))
    {
        new ThemeScope(&window, AppTheme::of(Brightness::light, visualDensityOf(AppDensity::comfortable)));
        new AppLocalizationsScope(&window, lookupAppLocalizations(QLocale(QLocale::English)));
        frame = std::make_unique<FrameScopes>(&window, AppDensity::comfortable, &chrome,
                                              std::make_shared<PillLiftController>(preferences));
        window.resize(560, 800);
        window.show();
    }

    static int friendCount()
    {
        return int(MockSeeds::of(MockScenario::lived, Clock::current()).friendsDirectory.size());
    }
    static std::shared_ptr<TokenStorage> tokens()
    {
        auto storage = std::make_shared<TokenStorage>();
        storage->setAccessToken("token");
        return storage;
    }
    Correspondent theo() const
    {
        Correspondent person;
        person.id = kFriend;
        person.name = QStringLiteral("Theo");
        person.username = QStringLiteral("theo");
        return person;
    }

    // Opens the page, runs the loop until its letters are laid out and has the window paint; the time to
    // that frame. The revalidation from the back end ends before it returns.
    double open(std::unique_ptr<ConversationScreen>& screen)
    {
        const SteadyClock::time_point start = SteadyClock::now();
        screen = std::make_unique<ConversationScreen>(api, theo(), &window);
        screen->setGeometry(window.rect());
        screen->show();
        QEventLoop loop;
        const auto shown = [&] { return screen->ui()->rows() && screen->scope()->state().hasData(); };
        // Looked at on every turn of the loop: the rows come with the state that first holds letters, which
        // may be told before the loop runs. The guard only ends a hang.
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (shown())
                loop.quit();
        });
        check.start(0);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        if (!shown())
            loop.exec();
        paintWindowFrame(window);
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        letters = screen->scope()->state().items.size();
        builtForFirstFrame = screen->ui()->rows()->liveCount();
        // The check would end this wait at once, and the revalidation would land in the next measure.
        check.stop();
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        return seconds;
    }

    QTemporaryDir dir;
    NearBackEnd backEnd;
    MockWorld world;
    MockImages images{world};
    std::shared_ptr<HttpFactory> factory;
    std::shared_ptr<LarkMoorAPI> api;
    ChannelRegistry registry;
    WindowChromeController chrome;
    std::shared_ptr<IniPreferences> preferences;
    QWidget window;
    std::unique_ptr<FrameScopes> frame;
    qsizetype letters = 0;
    // Rows that existed as widgets when the first frame was painted.
    int builtForFirstFrame = 0;
};

void BM_OpenConversationToFirstFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    ConversationWorld world;
    std::unique_ptr<ConversationScreen> screen;
    world.open(screen); // stores the letters
    for (auto _ : state) {
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(world.open(screen));
    }
    state.counters["letters"] = double(world.letters);
    state.counters["built"] = double(world.builtForFirstFrame);
}
BENCHMARK(BM_OpenConversationToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ConversationWheelFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    ConversationWorld world;
    std::unique_ptr<ConversationScreen> screen;
    world.open(screen);
    QWidget* view = screen->ui()->rows()->parentWidget();
    const QPointF at = view->rect().center();
    int step = 0;
    for (auto _ : state) {
        // Up the list for a while, then back down, a trackpad's 40 px at a time.
        const int delta = (step++ / 100) % 2 == 0 ? 40 : -40;
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(0, delta), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::ScrollUpdate, false);
        QCoreApplication::sendEvent(view, &wheel);
        // The rest of the step's turn, as the event loop runs it: what the step posted, the rows that left.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        paintWindowFrame(world.window);
    }
    state.counters["built"] = double(screen->ui()->rows()->liveCount());
    state.counters["letters"] = double(world.letters);
}
BENCHMARK(BM_ConversationWheelFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
