// One frame of the floating tab bar while its pill slides and its compose piece is tugged.
#include "core/app/theme/app_density.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/bottom_bar_state_controller.h"
#include "features/shell/screens/shell_tab_bar.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/skin/morph_skin.h"
#include "morph/widgets/morph_pill_host.h"
#include "support/bench_application.h"
#include "toolkit/ticker.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace qb {
namespace {

// The bar of a 500 px window at a device pixel ratio of 2: the pill host's frame while a drag carries the
// pill across the three tabs, the selector's paint, the compose piece pulled by a tug, and the skin traced
// again over the merged pair and painted.
void BM_TabBarFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    QWidget window;
    new ThemeScope(&window, AppTheme::of(Brightness::light, visualDensityOf(AppDensity::comfortable)));
    BottomBarStateController controller(0);
    new BottomBarScope(&window, &controller);
    auto* bar = new ShellTabBar([] {}, &window);
    window.resize(468, 56);
    bar->setGeometry(0, 0, 468, 56);
    window.show();
    QCoreApplication::processEvents();
    MorphPillHost& host = bar->selector().host();
    host.down(50);
    host.move(60);
    Ticker& ticker = *host.findChild<Ticker*>();
    QImage image(bar->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    int frame = 0;
    for (auto _ : state) {
        const double phase = ++frame * 0.1;
        host.move(165 + 120 * std::sin(phase));
        ticker.setCurrentTime(ticker.currentTime() + 16);
        const double pull = std::sin(phase * 2);
        bar->composeChannel()->update(1.05 + 0.05 * pull, 1.05 - 0.04 * pull, QPointF(-6 + 3 * pull, 2 * pull));
        // The bar floats over the page: it has no background of its own to fill.
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    state.counters["rebuilds"] = double(bar->skin().surface()->pathRebuilds());
}
BENCHMARK(BM_TabBarFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
