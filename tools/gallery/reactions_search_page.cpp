/*
 * Shows the reaction panel and the search header in four themed panels and poses them for one
 * shot. Each ReactionsSearchPanel builds its states in the constructor and keeps pointers to the
 * few parts that need input later. showReactionsSearch then runs the script on a clock of its own:
 * let everything settle, open the menus, hover and tap, move on to the pulse's peak, and grab. An
 * Owner stands behind each reaction panel and must keep its address, as the panel's fields point
 * into it.
 */
#include "reactions_search_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/search_chip.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/text_field_controller.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kColumnWidth = 440;
constexpr char32_t kCalendarGlyph = LucideGlyph::activity;
constexpr char32_t kTextGlyph = LucideGlyph::smile;

// Animation time that stands still until the page moves it, so the shot holds one chosen instant.
class HeldTime final : public QAnimationDriver {
public:
    qint64 elapsed() const override { return _at; }
    // Moves in whole frames of 16 ms and rounds up: 400 is 25 frames and 352 is 22, both exact,
    // while 350 would also end at 352. Events are handled in each frame before advancing, since Qt
    // starts a new animation through a queued call.
    void moveBy(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 16) {
            _at += 16;
            QCoreApplication::processEvents();
            if (isRunning())
                advance();
        }
    }

private:
    qint64 _at = 0;
};

} // namespace

// What the library card does with the panel: it keeps the reaction and the message and hands every
// choice back at once (taking the reaction back when the choice equals it).
class ReactionsSearchPanel::Owner {
public:
    // The fields hold the address of `controller` and a callback that captures `this`, so an Owner
    // must not be copied or moved. `panel` is still null here; addPanel sets it before a choice
    // can arrive.
    Owner(std::optional<Reaction> reaction, QString text, std::optional<QString> message,
          std::optional<ModerationRule> removed)
        : controller(text)
    {
        fields = {.reaction = reaction,
                  .onReact =
                      [this](Reaction chosen) {
                          // Choosing good while good is set clears the reaction; choosing fire
                          // while good is set replaces it.
                          fields.reaction = fields.reaction == chosen ? std::nullopt : std::optional(chosen);
                          panel->setFields(fields);
                      },
                  .messageController = &controller,
                  .onSend = [] {},
                  .message = std::move(message),
                  .messageRemoved = removed};
    }

    // Declared before `fields`, so it is destroyed after the fields that point at it.
    TextFieldController controller;
    ReactionPanel::Fields fields;
    ReactionPanel* panel = nullptr;
};

ReactionsSearchPanel::ReactionsSearchPanel(Brightness brightness, QLocale::Language language, QWidget* parent)
    : QWidget(parent)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    new KitThemeScope(this, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(language)));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    setPalette(palette);
    const bool ru = language == QLocale::Russian;

    // Must exist before the first addPanel call, which appends to layout(). The order of the calls
    // is the order down the page.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 16, 24, 16);
    page->setSpacing(6);
    addPanel(QStringLiteral("No reaction"), new Owner(std::nullopt, {}, {}, {}));
    const QString sent = ru ? QStringLiteral("Тёплый микс, спасибо!") : QStringLiteral("Such a warm mix, thank you!");
    // The text is both in the field and set as the sent message, which gives the read-only state.
    // The next panel has the same text but no message, so it is still being edited.
    addPanel(QStringLiteral("Good, message sent (read-only, Edit)"), new Owner(Reaction::good, sent, sent, {}));
    addPanel(QStringLiteral("Editing, Send enabled"), new Owner(Reaction::fire, sent, {}, {}));
    addPanel(QStringLiteral("Message removed (spam)"), new Owner(Reaction::maybe, {}, {}, ModerationRule::spam));
    _hovered =
        addPanel(QStringLiteral("Listened hovered: preview pose"), new Owner(Reaction::good, {}, {}, {}))->segments();
    // Starts without a reaction, so the later tap sets one; had it begun with Love it, the same
    // tap would take it back.
    _pulsing = addPanel(QStringLiteral("Love it at the peak of its pulse"), new Owner(std::nullopt, {}, {}, {}));

    page->addSpacing(10);
    page->addWidget(GalleryStage::caption(QStringLiteral("Search bar: idle, typed chip and free text")));
    auto* idle = new AdvancedSearchBar(
        ru ? QStringLiteral("Искать в библиотеке") : QStringLiteral("Search your library"), false, {}, {});
    idle->setFixedWidth(kColumnWidth);
    // The chip has to be inserted before chips()[0] can be filled.
    idle->insertOperator(SearchOperator::from);
    idle->chips()[0].controller->setText(QStringLiteral("river"));
    idle->freeText()->setText(QStringLiteral("night drive"));
    page->addWidget(idle);
    page->addWidget(GalleryStage::caption(QStringLiteral("Busy, choice chip with its menu open")));
    // Each option pairs a fixed id with a label in the panel's language. Only the status operator
    // has options here.
    const SearchOptions options{
        {SearchOperator::status,
         {{QStringLiteral("new"), ru ? QStringLiteral("Новые") : QStringLiteral("New"), LucideGlyph::activity},
          {QStringLiteral("kept"), ru ? QStringLiteral("Сохранённые") : QStringLiteral("Kept"),
           LucideGlyph::airplay}}}};
    auto* busy = new AdvancedSearchBar({}, true, {}, options);
    busy->setFixedWidth(kColumnWidth);
    busy->insertOperator(SearchOperator::status);
    // Set to the option's id, not its label, so the same line works in both languages.
    busy->chips()[0].controller->setText(QStringLiteral("kept"));
    // The cast isn't checked at run time: it relies on the status operator, which has options,
    // getting an OptionSearchChip as its view.
    _choice = static_cast<OptionSearchChip*>(busy->chips()[0].view.data());
    page->addWidget(busy);
    page->addSpacing(92);
    page->addWidget(GalleryStage::caption(QStringLiteral("Sort chips, selected and not, and a quick filter")));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(
        new SortChip(ru ? QStringLiteral("Дата") : QStringLiteral("Date"), kCalendarGlyph, true, true, {}));
    chips->addWidget(
        new SortChip(ru ? QStringLiteral("Название") : QStringLiteral("Title"), kTextGlyph, false, {}, {}));
    chips->addWidget(new QuickFilterChip(ru ? QStringLiteral("Исполнитель") : QStringLiteral("Artist"), {}));
    chips->addStretch();
    page->addLayout(chips);
    page->addStretch();
    new OverlayHost(this);
}

// Defined here because destroying the owners needs the complete Owner type, which the header only
// declares. The owners go before the child widgets, which the QWidget base deletes last.
ReactionsSearchPanel::~ReactionsSearchPanel() = default;

// Takes ownership of `owner` and ties the two together: the panel is built from the owner's
// fields, and the owner gets the panel back for its callback.
ReactionPanel* ReactionsSearchPanel::addPanel(const QString& caption, Owner* owner)
{
    _owners.emplace_back(owner);
    owner->panel = new ReactionPanel(owner->fields);
    owner->panel->setFixedWidth(kColumnWidth);
    layout()->addWidget(GalleryStage::caption(caption));
    layout()->addWidget(owner->panel);
    return owner->panel;
}

// Call it once the window is shown and laid out, because the hover point comes from the cell's
// geometry. The hover is a made-up event, so the real cursor doesn't matter, and sendEvent
// delivers it before returning.
void ReactionsSearchPanel::stage()
{
    QWidget* row = _hovered->selector();
    const QPointF at = _hovered->cell(0)->geometry().center();
    QHoverEvent hover(QEvent::HoverEnter, at, row->mapToGlobal(at), at);
    QCoreApplication::sendEvent(row, &hover);
    // Slot 2 is Love it; its press starts the pulse that the page then times.
    _pulsing->segments()->selector()->slotBox(2)->press();
}

void ReactionsSearchPanel::openMenu()
{
    _choice->menuButton()->tap();
}

int showReactionsSearch(QTextStream& out, const QString& screenshot, int okCode)
{
    HeldTime time;
    // Installed before the panels are built, so their animations run on held time from the start.
    time.install();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay reactions and search"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QList<ReactionsSearchPanel*> panels;
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        for (QLocale::Language language : {QLocale::English, QLocale::Russian}) {
            panels.append(new ReactionsSearchPanel(brightness, language));
            // Light above dark, English left of Russian.
            grid->addWidget(panels.last(), brightness == Brightness::light ? 0 : 1,
                            language == QLocale::English ? 0 : 1);
        }
    }
    window.resize(grid->sizeHint());
    window.show();
    QApplication::setActiveWindow(&window);

    QTimer::singleShot(0, &window, [&] {
        // Everything opens and settles; then the menus open, Love it is tapped and time stops at the
        // heart's leap, some 42 % into its 840 ms.
        time.moveBy(400);
        // Menus open in all four panels before any is staged, and time doesn't move until both
        // loops are done. The four pulses thus start at the same instant and are in the same phase
        // in the shot.
        for (ReactionsSearchPanel* panel : panels)
            panel->openMenu();
        for (ReactionsSearchPanel* panel : panels)
            panel->stage();
        time.moveBy(352);
        // Without a path the window stays open with time held at this instant.
        if (!screenshot.isEmpty())
            saveShot(window.grab(), screenshot, out, okCode);
    });
    const int code = QApplication::exec();
    time.uninstall();
    return code;
}

} // namespace qb
