#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_theme_scope.h"
#include "kit_bench_support.h"
#include "toolkit/overlay_host.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// Opening a menu of 12 items in three groups under a button of a 1280 × 800 frame: the menu is built,
// placed and painted once.
void BM_KitPopoverMenuOpen(benchmark::State& state)
{
    ensureKitApplication();
    QWidget frame;
    new KitThemeScope(&frame, appKitTheme(Brightness::light));
    auto* overlay = new OverlayHost(&frame);
    auto* target = new KitButton(KitButton::Variant::outline, QStringLiteral("Sort"), &frame);
    target->move(900, 120);
    QList<KitMenuGroup> groups(3);
    for (int i = 0; i < 12; ++i)
        groups[i / 4].append(
            {.title = QStringLiteral("Item %1").arg(i),
             .subtitle = i % 4 == 3 ? QStringLiteral("A hint long enough to wrap in the menu's width") : QString(),
             .checked = i == 0,
             .action = [] {}});
    KitPopoverController controller;
    KitPopoverMenu menu(target, &controller, groups, KitAnchor::belowEnd);
    frame.resize(1280, 800);
    frame.show();
    QApplication::processEvents();
    QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state) {
        const double start = threadSeconds();
        controller.show();
        overlay->render(&image);
        state.SetIterationTime(threadSeconds() - start);
        controller.hide();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_KitPopoverMenuOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
