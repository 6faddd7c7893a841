/*
 * Builds a window of two panels side by side and hands it to showPage, whose result it returns.
 * showParts makes each side with panel(), which attaches the scopes and the background, and only
 * then calls `build` on that side's column, so the views are created for a panel that already has
 * its theme and language. Both sides share one lens controller, held by the media object for the
 * length of the call.
 */
#include "parts_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_theme_scope.h"
#include "gallery_media.h"
#include "gallery_window.h"
#include "toolkit/overflow_layer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

// Returned without a parent, so the caller must give it one; showParts does so by adding it to the
// window's row.
QWidget* panel(Brightness brightness, QLocale::Language language, std::shared_ptr<TrackLensController> lens)
{
    auto* panel = new QWidget;
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(panel, theme);
    new AppDensityScope(panel, AppDensity::comfortable);
    new KitThemeScope(panel, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(panel, lookupAppLocalizations(QLocale(language)));
    new TrackLensScope(panel, std::move(lens));
    OverflowLayer::markClipBoundary(panel);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    panel->setPalette(palette);
    return panel;
}

} // namespace

int showParts(const QString& title, const std::function<void(QVBoxLayout*, QLocale::Language)>& build, QTextStream& out,
              const QString& screenshot, int okCode)
{
    // Declared before the window, so it is destroyed after it and outlives the views that use its
    // lens.
    GalleryMedia media;
    const std::shared_ptr<TrackLensController>& lens = media.lens();
    QWidget window;
    window.setWindowTitle(title);
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const auto& [brightness, language] :
         {std::pair(Brightness::light, QLocale::English), std::pair(Brightness::dark, QLocale::Russian)}) {
        QWidget* side = panel(brightness, language, lens);
        row->addWidget(side);
        auto* column = new QVBoxLayout(side);
        column->setContentsMargins(24, 16, 24, 16);
        column->setSpacing(8);
        build(column, language);
        // Added after `build` has run, so spare height gathers below the views.
        column->addStretch();
    }
    window.resize(1600, 1000);
    const int code = showPage(window, screenshot, out, okCode, 800);
    // Runs once the page is done but before the media is destroyed, so no loader stays installed
    // after the return.
    ImageLoader::install(nullptr);
    return code;
}

} // namespace qb
