#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_switch.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <benchmark/benchmark.h>
#include <ctime>

namespace qb {
namespace {

void ensureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_desktop_kit";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing down registered application fonts at exit outlives Qt's thread storage.
    static QApplication* app = new QApplication(argc, argv);
    Q_UNUSED(app);
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(fonts);
}

// The machine is shared: frames are timed in this thread's CPU time, not on the wall clock.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Animation frames on demand, so each iteration is exactly one frame of the transition.
class FrameDriver : public QAnimationDriver {
public:
    void frame()
    {
        _elapsed += 16;
        advance();
    }
    qint64 elapsed() const override { return _elapsed; }

private:
    qint64 _elapsed = 0;
};

KitTile* tile(int i)
{
    auto* item = new KitItem;
    item->setTitle(KitItem::titleText(QStringLiteral("Setting %1").arg(i)));
    item->setSubtitle(KitItem::subtitleText(QStringLiteral("What the setting does")));
    return new KitTile(item);
}

// A 1280 × 800 page of 100 kit controls: 40 buttons in the four variants, 20 switches, 40 tiles.
void BM_KitThemeTransitionFrame(benchmark::State& state)
{
    ensureApplication();
    FrameDriver driver;
    driver.install();
    const auto light = std::make_shared<const KitTheme>(KitThemeBridge::derive(*AppTheme::of(Brightness::light, {})));
    const auto dark = std::make_shared<const KitTheme>(KitThemeBridge::derive(*AppTheme::of(Brightness::dark, {})));
    QWidget page;
    auto* scope = new KitThemeScope(&page, light);
    auto* grid = new QGridLayout(&page);
    using V = KitButton::Variant;
    const V variants[] = {V::primary, V::outline, V::ghost, V::destructive};
    for (int i = 0; i < 40; ++i)
        grid->addWidget(new KitButton(variants[i % 4], QStringLiteral("Button %1").arg(i)), i / 8, i % 8);
    for (int i = 0; i < 20; ++i)
        grid->addWidget(new KitSwitch(i % 2, [](bool) {}), 5 + i / 10, i % 10);
    for (int g = 0; g < 4; ++g) {
        auto* group = new KitTileGroup;
        for (int i = 0; i < 10; ++i)
            group->addTile(tile(g * 10 + i));
        grid->addWidget(group, 7, g * 2, 1, 2);
    }
    page.resize(1280, 800);
    page.show();
    QApplication::processEvents();
    QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&frame);

    bool toDark = true;
    for (auto _ : state) {
        if (scope->theme() == scope->target()) {
            state.PauseTiming();
            scope->setTheme(toDark ? dark : light);
            toDark = !toDark;
            state.ResumeTiming();
        }
        const double start = threadSeconds();
        driver.frame();
        page.render(&frame);
        state.SetIterationTime(threadSeconds() - start);
    }
    driver.uninstall();
}
BENCHMARK(BM_KitThemeTransitionFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
