#include "core/app/config/pill_lift_controller.h"
#include "core/app/root/app_frame.h"
#include "core/app/root/route_placeholder.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_controller.h"
#include "platform/ini_preferences.h"
#include "support/bench_application.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// One hover report from the window's host, as the pointer moves across the caption buttons: a new
// window chrome and media information published, the scopes' signals and the buttons laid out, over a
// placeholder page at 1280 × 800. No kit theme is derived and nothing is painted.
void BM_FrameZoneReport(benchmark::State& state)
{
    ensureWidgetApplication();
    QTemporaryDir dir;
    ChannelRegistry registry;
    auto chrome = std::make_shared<WindowChromeController>(registry);
    auto preferences = std::make_shared<IniPreferences>(dir.filePath(QStringLiteral("preferences.ini")));
    QWidget window;
    new ThemeScope(&window, AppTheme::of(Brightness::dark, {}));
    auto* frame = new AppFrame(new RoutePlaceholder(QStringLiteral("shell")), AppDensity::comfortable,
                               std::make_shared<PillLiftController>(preferences), chrome, &window);
    window.resize(1280, 800);
    frame->resize(1280, 800);
    window.show();
    WindowZone zones[2];
    zones[0].trailing =
        WindowZoneEdge{.width = 138, .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}};
    zones[1] = zones[0];
    zones[1].hovered = WindowButton::close;
    const int derived = frame->kitDerivations();
    int i = 0;
    for (auto _ : state)
        chrome->set(zones[i++ % 2]);
    if (frame->kitDerivations() != derived)
        state.SkipWithError("a zone report derived a kit theme");
}
BENCHMARK(BM_FrameZoneReport)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
