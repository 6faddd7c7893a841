#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "core/widgets/states/state_illustration.h"
#include "core/widgets/states/waveform_loader.h"
#include "support/bench_application.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmapCache>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// The application with the bundled fonts the views paint with.
void ensureStatesApplication()
{
    ensureWidgetApplication();
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(fonts);
}

// A light-themed host holding `view`, shown, and an image of the view's size to render it into.
struct Stage {
    explicit Stage(QWidget* view, QSize size)
    {
        new ThemeScope(&host, AppTheme::of(Brightness::light, {}));
        view->setParent(&host);
        view->setGeometry(QRect(QPoint(), size));
        host.resize(size);
        host.show();
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    void render(QWidget* view)
    {
        image.fill(Qt::transparent);
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    QWidget host;
    QImage image;
};

// One frame of a moving 48 px loader (its clock stands still here; every frame paints the same work).
void BM_WaveformLoaderFrame(benchmark::State& state)
{
    ensureStatesApplication();
    auto* loader = new WaveformLoader(48);
    loader->setAnimate(false);
    Stage stage(loader, QSize(48, 48));
    for (auto _ : state)
        stage.render(loader);
}
BENCHMARK(BM_WaveformLoaderFrame)->Unit(benchmark::kMicrosecond);

// An illustration drawn for a kind, size and colours not seen before.
void BM_StateIllustrationFirstPaint(benchmark::State& state)
{
    ensureStatesApplication();
    auto* illustration = new StateIllustration(StateIllustrationKind::mail);
    Stage stage(illustration, QSize(160, 120));
    for (auto _ : state) {
        QPixmapCache::clear();
        stage.render(illustration);
    }
}
BENCHMARK(BM_StateIllustrationFirstPaint)->Unit(benchmark::kMicrosecond);

// The same drawing again, from the cache.
void BM_StateIllustrationCachedPaint(benchmark::State& state)
{
    ensureStatesApplication();
    auto* illustration = new StateIllustration(StateIllustrationKind::mail);
    Stage stage(illustration, QSize(160, 120));
    stage.render(illustration);
    for (auto _ : state)
        stage.render(illustration);
}
BENCHMARK(BM_StateIllustrationCachedPaint)->Unit(benchmark::kMicrosecond);

// One frame of a 320 × 48 hold button: held half way, fill and split label (range 0), or busy, full
// fill and loader (range 1).
void BM_HoldToConfirmFrame(benchmark::State& state)
{
    ensureStatesApplication();
    auto* button = new HoldToConfirm(QStringLiteral("Hold to delete the account"), [] {});
    Stage stage(button, QSize(320, 48));
    if (state.range(0) == 1) {
        button->setBusy(true);
    } else {
        // Held for real until half full; no events run while rendering, so the fill then stands.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        while (button->progress() < 0.5)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    for (auto _ : state)
        stage.render(button);
}
BENCHMARK(BM_HoldToConfirmFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
