#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_switch.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "kit_bench_support.h"

#include <QAnimationDriver>
#include <QGridLayout>
#include <QImage>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// Animation frames on demand, so each iteration is exactly one frame of the transition.
class TransitionFrames : public QAnimationDriver {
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
    ensureKitApplication();
    TransitionFrames driver;
    driver.install();
    const auto light = appKitTheme(Brightness::light);
    const auto dark = appKitTheme(Brightness::dark);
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
