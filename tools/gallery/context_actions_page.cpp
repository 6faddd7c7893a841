/*
 * Shows the same short list of people in four panels, pairing each brightness with either a cursor
 * menu or an actions sheet. Each panel installs its own theme, density, text and padding scopes,
 * so light and dark can stand side by side in one window. Building and acting are separate: the
 * constructor lays out the rows and keeps pointers to their tiles, and a later script call sends
 * the pointer input that opens the menu or sheet. The window passes those script calls on as a
 * callback.
 */
#include "context_actions_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/context_actions/cursor_menu_surface.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr QSize kPanelSize(640, 420);

struct Person {
    QString name;
    QString note;
};

const QList<Person> kPeople{
    {QStringLiteral("Dana Whitfield"), QStringLiteral("Sent you an album · 2 h")},
    {QStringLiteral("Marek Sowa"), QStringLiteral("Reacted to your track · yesterday")},
    {QStringLiteral("Ines Duarte"), QStringLiteral("No letters yet")},
};

// Builds the menu for one person, with names in the last two labels. The actions do nothing, and
// the extra true on the last entry marks it as destructive.
QList<ContextMenuAction> actionsFor(const Person& person)
{
    return {
        {LucideGlyph::pin, QStringLiteral("Pin to top"), [] {}},
        {LucideGlyph::mailOpen, QStringLiteral("Mark as read"), [] {}},
        {LucideGlyph::flag, QStringLiteral("Report ") + person.name, [] {}},
        {LucideGlyph::ban, QStringLiteral("Block ") + person.name, [] {}, true},
    };
}

} // namespace

ContextActionsPanel::ContextActionsPanel(Brightness brightness, bool sheet, QWidget* parent)
    : QWidget(parent), _sheet(sheet)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    // The scopes are made children of the panel before its rows exist, so the rows are built under
    // a complete set of them.
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    GalleryStage::kitScope(this, *theme);
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(QLocale::English)));
    new ViewPaddingScope(this, QMarginsF());
    // A plain child widget doesn't paint its own background, so the fill is switched on and the
    // window colour is taken from this panel's theme. Without it a dark panel would show the
    // window's colour behind its rows.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    setPalette(palette);
    setFixedSize(kPanelSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(4);
    column->addWidget(GalleryStage::caption(sheet ? QStringLiteral("Long press: the actions sheet")
                                                  : QStringLiteral("Secondary click: the cursor menu")));
    for (const Person& person : kPeople) {
        auto* item = new KitItem;
        item->setTitle(KitItem::titleText(person.name));
        item->setSubtitle(KitItem::subtitleText(person.note));
        auto* row = new KitTile(item);
        row->setOnPressed([] {});
        // Kept in display order, because the script picks its target by index.
        _rows.append(row);
        // The callback holds its own copy of the person and makes the list of actions only when it
        // is called.
        column->addWidget(new ContextActionsRegion(
            row, [person] { return actionsFor(person); }, person.name));
    }
    column->addStretch();
    new OverlayHost(this);
}

void ContextActionsPanel::script()
{
    // The second row, so the list above needs at least two people.
    KitTile* row = _rows[1];
    if (_sheet)
        GalleryStage::press(row);
    else
        GalleryStage::secondaryClick(row, QPointF(row->width() * 0.55, row->height() / 2.0));
    // The pointer rests on the last row, whose fill keeps inside the menu's corners.
    if (auto* menu = qobject_cast<CursorMenuOverlay*>(OverlayHost::maybeOf(this)->entries().value(0)))
        GalleryStage::hover(menu->surface()->rows().last());
}

int showContextActions(QTextStream& out, const QString& screenshot, int okCode)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay context actions"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QList<ContextActionsPanel*> panels;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        for (bool sheet : {false, true}) {
            panels.append(new ContextActionsPanel(brightness, sheet));
            // Brightness picks the row and the gesture picks the column, with the cursor menu on
            // the left and the sheet on the right.
            grid->addWidget(panels.last(), brightness == Brightness::light ? 0 : 1, sheet ? 1 : 0);
        }
    }
    // Four fixed panels of 640 by 420 without gaps or margins make a window of 1280 by 840.
    window.resize(grid->sizeHint());
    // The press is held past the platform's long-press time and the sheet has risen.
    const int settle = QGuiApplication::styleHints()->mousePressAndHoldInterval() + 1500;
    // The panels are not shown yet at this point and their scripts need them to be, so the calls
    // are handed over instead of made here.
    return showPage(window, screenshot, out, okCode, settle, [&] {
        for (ContextActionsPanel* panel : panels)
            panel->script();
    });
}

} // namespace qb
