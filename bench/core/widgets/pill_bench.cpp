#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "core/widgets/reaction/reaction_icon_painter.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/widgets/morph_pill_host.h"
#include "support/bench_application.h"

#include <QAnimationDriver>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <functional>

namespace qb {
namespace {

// Animation frames on demand, so a benchmark can hold a pulse or a slide at any instant.
class FrameDriver final : public QAnimationDriver {
public:
    FrameDriver() { install(); }
    ~FrameDriver() override { uninstall(); }
    qint64 elapsed() const override { return _ms; }
    void frame(qint64 ms = 16)
    {
        QCoreApplication::processEvents();
        _ms += ms;
        if (isRunning())
            advance();
    }

private:
    qint64 _ms = 0;
};

// Paints into a cleared image of `size` logical pixels at `dpr` on every iteration.
void paintEachIteration(benchmark::State& state, QSize size, qreal dpr, const std::function<void(QPainter&)>& paint)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(p);
    }
}

void BM_InkPillPainterPaint(benchmark::State& state)
{
    ensureWidgetApplication();
    MorphPillHost host([](double x) { return x; }, [](double x) { return x; }, [](double, bool) {});
    host.jumpTo(150);
    const InkPillPainter painter{
        .wash = QColor(90, 60, 200),
        .host = &host,
        .ink = [](double) { return QColor(230, 225, 245); },
        .visible = true,
        .restWidthAt = [](double) { return 100.0; },
    };
    paintEachIteration(state, QSize(300, 36), 1, [&](QPainter& p) { painter.paint(p, QSizeF(300, 36)); });
}
BENCHMARK(BM_InkPillPainterPaint)->Unit(benchmark::kMicrosecond);

// One frame of the heart's pulse at its leap, with the layer its highlight is cut from, at DPR 2.
void BM_ReactionIconFirePulseFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    FrameDriver driver;
    ReactionFeedback feedback;
    feedback.play(Reaction::fire);
    while (feedback.progress() < 0.3)
        driver.frame();
    const ReactionIconPainter painter{Reaction::fire, QColor(30, 30, 40), nullptr, &feedback};
    paintEachIteration(state, QSize(20, 20), 2, [&](QPainter& p) { painter.paint(p, QSizeF(20, 20)); });
}
BENCHMARK(BM_ReactionIconFirePulseFrame)->Unit(benchmark::kMicrosecond);

// One frame of a pill sliding between slots: the host's step, the channel it stretches and the pill's
// repaint (the slots do not repaint).
void BM_InkPillSelectorSlideFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    FrameDriver driver;
    QWidget stage;
    new ThemeScope(&stage, AppTheme::of(Brightness::light, {}));
    MorphPieceChannel channel;
    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(3, InkPillSlot{});
    config.selected = 0;
    config.accent = Qt::white;
    config.channel = &channel;
    auto* selector = new InkPillSelector(config, &stage);
    selector->setGeometry(0, 0, 300, 36);
    stage.resize(300, 36);
    stage.show();
    QImage image(QSize(300, 36), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!selector->host().lifted()) {
            state.PauseTiming();
            config.selected = *config.selected == 0 ? 2 : 0;
            selector->setConfig(config);
            state.ResumeTiming();
        }
        driver.frame();
        image.fill(Qt::transparent);
        selector->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    }
}
BENCHMARK(BM_InkPillSelectorSlideFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
