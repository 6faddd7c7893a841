// What the library feed costs on screen, for 1,000 and 5,000 shares of the synthetic world: building the
// feed (the lists applied, the rows near the viewport made, laid out and painted once), and scrolling it
// one viewport or one wheel notch per frame, each frame painted once by the window as the application's
// is, also while every worker thread blurs, and a notch per frame on the library's whole screen. The rows
// made stay bounded by the viewport.
#include "core/app/config/pill_lift_controller.h"
#include "core/app/frame/frame_scopes.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/utils/async/in_pool.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/scroll/anchored_feed.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/loaded_library.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/token_storage.h"
#include "platform/channels/channel_registry.h"
#include "platform/ini_preferences.h"
#include "support/bench_application.h"
#include "support/instant_sleeper.h"
#include "support/mock_images.h"
#include "support/synthetic_seeds.h"
#include "toolkit/overlay_host.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace qb {
namespace {

QCoro::Task<std::optional<QString>> feedNoToken()
{
    co_return std::nullopt;
}

QCoro::Task<> pullNothing()
{
    co_return;
}

// The library scope over the mock back end of a synthetic world, loaded, under the scopes the application
// frame gives every page, in a shown window of 1280 × 800.
struct FeedWindow {
    explicit FeedWindow(int shares, Brightness brightness = Brightness::light)
        : world(MockScenario::lived, syntheticSeeds(shares, 200)),
          preferences(std::make_shared<IniPreferences>(dir.filePath("preferences.ini"))),
          factory(std::make_shared<HttpFactory>(
              std::make_shared<NetworkCache>(std::make_shared<CacheDatabase>(dir.filePath("network_cache.sqlite"))),
              feedNoToken, tokens(), "quillbay/0.1.0/windows",
              [this] { return std::make_shared<MockBackend>([this]() -> MockWorld& { return world; }, sleeper); })),
          theme(new ThemeScope(&host, AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable)))),
          texts(new AppLocalizationsScope(&host, lookupAppLocalizations(QLocale(QLocale::English)))),
          frame(&host, AppDensity::comfortable, &windowChrome, std::make_shared<PillLiftController>(preferences)),
          lens(new TrackLensScope(&host, makeController<TrackLensController>(preferences))),
          library(new LibraryScope(&host, std::make_shared<LarkMoorAPI>(factory, mockOrigin() + "/api")))
    {
        new OverlayHost(&host);
        host.resize(1280, 800);
        host.show();
        QEventLoop loop;
        QObject::connect(library, &LibraryScope::stateChanged, &loop, [&] {
            if (library->state().stateType == StateType::success)
                loop.quit();
        });
        if (library->state().stateType != StateType::success)
            loop.exec();
    }

    static std::shared_ptr<TokenStorage> tokens()
    {
        auto storage = std::make_shared<TokenStorage>();
        storage->setAccessToken("token");
        return storage;
    }

    // A new feed over the loaded library, laid out and painted once into `image`.
    LoadedLibrary* build(QImage& image)
    {
        auto* feed = new LoadedLibrary(
            120, pullNothing, [] {}, &host);
        feed->setGeometry(host.rect());
        feed->show();
        QCoreApplication::processEvents();
        QPainter painter(&image);
        feed->render(&painter);
        return feed;
    }

    QTemporaryDir dir;
    InstantSleeper sleeper;
    MockWorld world;
    MockImages images{world};
    ChannelRegistry registry;
    WindowChromeController windowChrome{registry};
    std::shared_ptr<IniPreferences> preferences;
    std::shared_ptr<HttpFactory> factory;
    QWidget host;
    ThemeScope* theme;
    AppLocalizationsScope* texts;
    FrameScopes frame;
    TrackLensScope* lens;
    LibraryScope* library;
};

void BuildFeed(benchmark::State& state)
{
    ensureWidgetApplication();
    FeedWindow window(int(state.range(0)));
    QImage image(window.host.size(), QImage::Format_ARGB32_Premultiplied);
    int live = 0;
    for (auto _ : state) {
        LoadedLibrary* feed = window.build(image);
        state.PauseTiming();
        live = feed->live()->liveCount();
        delete feed;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["shares"] = double(window.library->state().libraryEntries().size());
    state.counters["live rows"] = live;
}
BENCHMARK(BuildFeed)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Frames of the feed moving on by `step` pixels each (back to the top from the end). A frame is what the
// application's event loop does in a turn: the rows for the new offset, the window's one paint, and the rows
// that left going at the end of the turn.
void scrollFrames(benchmark::State& state, const std::function<double(const AnchoredFeed&)>& step,
                  Brightness brightness = Brightness::light)
{
    ensureWidgetApplication();
    FeedWindow window(int(state.range(0)), brightness);
    QImage image(window.host.size(), QImage::Format_ARGB32_Premultiplied);
    LoadedLibrary* feed = window.build(image);
    AnchoredFeed* view = feed->feed();
    int most = 0;
    int widgets = 0;
    for (auto _ : state) {
        const double next = view->pixels() + step(*view);
        view->jumpTo(next > view->metrics().maxScrollExtent ? 0 : next);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counting walks every widget of the feed: the count is the benchmark's, not the frame's.
        state.PauseTiming();
        most = std::max(most, feed->live()->liveCount());
        widgets = std::max(widgets, int(feed->findChildren<QWidget*>().size()));
        state.ResumeTiming();
    }
    state.counters["shares"] = double(window.library->state().libraryEntries().size());
    state.counters["most live rows"] = most;
    state.counters["most widgets"] = widgets;
    state.counters["pooled rows"] = feed->live()->pooledCount();
    delete feed;
}

// One viewport per frame.
void ScrollFeedByViewport(benchmark::State& state)
{
    scrollFrames(state, [](const AnchoredFeed& view) { return view.height(); });
}
BENCHMARK(ScrollFeedByViewport)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A wheel notch per frame: 100 px.
void WheelNotchFeed(benchmark::State& state)
{
    scrollFrames(state, [](const AnchoredFeed&) { return 100.0; });
}
BENCHMARK(WheelNotchFeed)->Arg(5000)->Unit(benchmark::kMillisecond);

// A wheel notch per frame on the library's own screen, as the window shows it: the feed on its page's
// ground, under the search header's ground and its fade.
void WheelNotchLibraryScreen(benchmark::State& state)
{
    ensureWidgetApplication();
    FeedWindow window(int(state.range(0)));
    auto* screen = new LibraryScreenUi(nullptr, &window.host);
    screen->setGeometry(window.host.rect());
    screen->show();
    QCoreApplication::processEvents();
    AnchoredFeed* view = screen->loaded()->feed();
    for (auto _ : state) {
        const double next = view->pixels() + 100;
        view->jumpTo(next > view->metrics().maxScrollExtent ? 0 : next);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["shares"] = double(window.library->state().libraryEntries().size());
    delete screen;
}
BENCHMARK(WheelNotchLibraryScreen)->Arg(5000)->Unit(benchmark::kMillisecond);

// Blurs an artwork's light on the worker pool, one after another, while `on` holds.
QCoro::Task<> blurOnAndOn(std::shared_ptr<bool> on, QImage artwork)
{
    while (*on) {
        auto blurImage = [artwork] { return ArtLight::blur(artwork, 80, 2); };
        co_await inPool(std::move(blurImage));
    }
}

// A blur going on every worker thread the machine has, as while a fast scroll brings new artwork in.
class BlurringWorkers {
public:
    BlurringWorkers()
    {
        QImage artwork(160, 160, QImage::Format_ARGB32_Premultiplied);
        artwork.fill(QColor(0x2e, 0x7d, 0x5b));
        artwork.setDevicePixelRatio(2);
        for (int i = 0; i < QThread::idealThreadCount(); ++i)
            _runs.push_back(blurOnAndOn(_on, artwork));
    }
    ~BlurringWorkers()
    {
        *_on = false;
        while (std::any_of(_runs.begin(), _runs.end(), [](const QCoro::Task<>& run) { return !run.isReady(); }))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    std::shared_ptr<bool> _on = std::make_shared<bool>(true);
    std::vector<QCoro::Task<>> _runs;
};

// A wheel notch per frame while the workers blur, in the light and the dark theme (whose outlines and
// rules are translucent).
void WheelNotchFeedWhileTheWorkersBlur(benchmark::State& state)
{
    ensureWidgetApplication();
    BlurringWorkers blurring;
    scrollFrames(
        state, [](const AnchoredFeed&) { return 100.0; }, state.range(1) ? Brightness::dark : Brightness::light);
}
BENCHMARK(WheelNotchFeedWhileTheWorkersBlur)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
