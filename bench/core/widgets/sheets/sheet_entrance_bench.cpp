#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/report_target.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/moderation/report_sheet.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "support/bench_application.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

constexpr QSize kFrame(1280, 800);

// A page of text rows filling the frame, as the sheet's barrier covers it.
QWidget* pageBehind(QWidget* frame)
{
    auto* page = new QWidget(frame);
    page->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(24, 24, 24, 24);
    for (int i = 1; i <= 24; ++i)
        rows->addWidget(new KitText(QStringLiteral("Row %1 of the page behind the sheet").arg(i),
                                    [](const KitTheme& theme) { return theme.typography.sans.md; }));
    page->setGeometry(QRect(QPoint(), kFrame));
    return page;
}

// One frame of the report sheet's entrance over a 1280 × 800 frame: the page, the barrier at its share of
// 20 % black and the card half way up on the spring, painted whole.
void BM_SheetEntranceFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(fonts);
    QWidget frame;
    const auto theme = AppTheme::of(Brightness::light, {});
    new ThemeScope(&frame, theme);
    new KitThemeScope(&frame, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(&frame, lookupAppLocalizations(QLocale(QLocale::English)));
    QWidget* behind = pageBehind(&frame);
    auto* overlay = new OverlayHost(&frame);
    frame.resize(kFrame);
    frame.show();
    spawnDetached(
        showReportSheet(behind, ReportTargetKind::user, QStringLiteral("Ada Lovelace"), QStringLiteral("user-ada")),
        QStringLiteral("bench report"));
    auto* sheet = qobject_cast<AppSheetFrame*>(overlay->entries().last());
    // The spring runs on the real clock until half way; no events run while rendering, so it then stands.
    while (sheet->progress() < 0.5)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state)
        frame.render(&image);
    state.counters["progress"] = sheet->progress();
}
BENCHMARK(BM_SheetEntranceFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
