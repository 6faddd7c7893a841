#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/text_field_controller.h"
#include "support/bench_application.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// A shown bar under the application's scopes, holding a typed chip with a value, a choice chip with a
// value and an empty typed chip, and some free text.
struct BarStage {
    // Before any member: widgets need the application.
    static bool ensureApplication()
    {
        ensureWidgetApplication();
        static const bool fonts = AppFonts::registerAll();
        return fonts;
    }

    BarStage()
    {
        const auto theme = AppTheme::of(Brightness::dark, {});
        new ThemeScope(&window, theme);
        new KitThemeScope(&window, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
        new AppDensityScope(&window, AppDensity::comfortable);
        new AppLocalizationsScope(&window, lookupAppLocalizations(QLocale(QLocale::English)));
        const SearchOptions options{{SearchOperator::status,
                                     {{QStringLiteral("new"), QStringLiteral("New"), 57400},
                                      {QStringLiteral("kept"), QStringLiteral("Kept"), 57401}}}};
        bar = new AdvancedSearchBar(
            QStringLiteral("Search your library"), false, [this](const QString& query) { last = query; }, options,
            &window);
        bar->setGeometry(0, 0, 560, 48);
        window.resize(560, 120);
        window.show();
        for (SearchOperator op : {SearchOperator::from, SearchOperator::status, SearchOperator::artist})
            bar->insertOperator(op);
        bar->chips()[0].controller->setText(QStringLiteral("river"));
        bar->chips()[1].controller->setText(QStringLiteral("kept"));
        bar->freeText()->setText(QStringLiteral("night dri"));
        QCoreApplication::processEvents();
        editor = bar->freeTextField()->editor();
        editor->setFocus();
    }

    bool fonts = ensureApplication();
    QWidget window;
    AdvancedSearchBar* bar = nullptr;
    QLineEdit* editor = nullptr;
    QString last;
};

// One keystroke in the free text: the operator trigger's check, the query rebuilt and reported, and the
// run laid out again for the wider field. Typing and erasing alternate, so the text stays as long.
void BM_AdvancedSearchBarKeystroke(benchmark::State& state)
{
    BarStage stage;
    bool erase = false;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_V, Qt::NoModifier,
                      erase ? QString() : QStringLiteral("v"));
        QCoreApplication::sendEvent(stage.editor, &key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        erase = !erase;
    }
    if (!stage.last.startsWith(QStringLiteral("from:river status:kept night dri")))
        state.SkipWithError("the keystrokes did not reach the bar");
}
BENCHMARK(BM_AdvancedSearchBarKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
