#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/text_field_controller.h"
#include "support/bench_application.h"

#include <QAnimationDriver>
#include <QImage>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// Animation time that moves one 16 ms frame per call, whatever the wall clock does.
class SteppedFrames final : public QAnimationDriver {
public:
    SteppedFrames() { install(); }
    ~SteppedFrames() override { uninstall(); }
    qint64 elapsed() const override { return _now; }
    void next()
    {
        _now += 16;
        if (isRunning())
            advance();
    }

private:
    qint64 _now = 0;
};

// One frame of the panel while Love it pulses: the feedback's tick, then the row painted as the window
// would paint it (the pill swelling with the surge under three glyphs). The pulse starts over whenever it
// ends, so the frames cover all of it.
void BM_ReactionPanelLoveItPulseFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(fonts);
    QWidget window;
    const std::shared_ptr<const AppTheme> theme = AppTheme::of(Brightness::light, {});
    new ThemeScope(&window, theme);
    new KitThemeScope(&window, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(&window, lookupAppLocalizations(QLocale(QLocale::English)));
    TextFieldController message;
    auto* panel = new ReactionPanel({.reaction = Reaction::fire, .messageController = &message}, &window);
    panel->setGeometry(0, 0, 420, 120);
    window.resize(420, 120);
    window.show();
    QCoreApplication::processEvents();

    SteppedFrames frames;
    ReactionSegments* row = panel->segments();
    ReactionFeedback* feedback = row->feedback();
    QImage image(row->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        if (!feedback->ticking())
            feedback->play(Reaction::fire);
        frames.next();
        image.fill(Qt::transparent);
        row->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}
BENCHMARK(BM_ReactionPanelLoveItPulseFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
