/*
 * Puts the composer's parts one below the other in a sheet and checks them as keyboard and screen
 * reader users meet them. The state of each part is set up so that special cases appear: a busy
 * row, a failed card, a chosen vibe and a pill with nothing to count. One table then gives the
 * expected role, name and state of the parts, and its order doubles as the expected Tab order.
 * Last, key presses must run the callbacks that the parts were given, which is read from a shared
 * list of names.
 */
#include "composer_parts_host.h"
#include "composer_values.h"
#include "core/widgets/music_card/library_track_picker.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/library_door.h"
#include "features/composer/screens/note_field.h"
#include "features/composer/screens/track_shelf.h"
#include "features/composer/screens/vibe_zone.h"
#include "features/library/screens/media_actions_sheet.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "support/ui/accessible_nodes.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace qb {
namespace {

using ComposerPartsAccessible = ComposerParts;

// The parts are added in reading order, and the table below has to follow the same order, because
// the Tab walk is compared with it entry by entry. A part added in between needs its row in the
// same place.
TEST_F(ComposerPartsAccessible, EveryPartIsReachedInReadingOrderAndAnnouncesRoleNameAndState)
{
    // Tall enough for every part whole: Tab reaches only what shows.
    host.resize(1000, 1400);
    QStringList done;
    // Makes a callback that appends its name to `done`. The list is captured by reference and the
    // name as a pointer, so the name has to be a literal that outlives the widgets.
    const auto note = [&](const char* what) { return [&done, what] { done.append(QString::fromLatin1(what)); }; };
    ComposerState shelfState;
    shelfState.recentTracks = {played(QStringLiteral("Harbour"), QStringLiteral("Vega")),
                               played(QStringLiteral("Low Tide"), QStringLiteral("Vega"))};
    // Makes the second recent row the busy one: it is expected to be announced as disabled and to
    // be left out of the Tab order.
    shelfState.busyRecentUrl = shelfState.recentTracks[1].url;
    shelfState.libraryPicks = {kept(QStringLiteral("l1"), QStringLiteral("Drift"), QStringLiteral("Solo"))};
    auto* shelf = add(new TrackShelf({.pickRecent = [&](const LastfmRecentTrack&) { done.append("recent"); },
                                      .pickLibrary = {},
                                      .pickCatalog = {},
                                      .openLibrary = note("door")}));
    shelf->apply(shelfState);
    Track failed;
    failed.id = QStringLiteral("f1");
    // The failed status is what gives the card a Retry button beside Clear.
    failed.status = MediaStatus::failed;
    auto* card = add(new FilledMedia(failed, false, note("clear")));
    auto* noteField = add(new NoteField);
    // Chosen before the zone is built, so that the zone starts with a selected slot for the table
    // to find.
    scope->setVibe(Vibe::joy);
    auto* vibe = add(new VibeZone);
    auto* pill = add(new NewArrivalsPill(3, note("pill")));
    auto* hiddenPill = add(new NewArrivalsPill(0, note("hidden pill")));
    Track ready;
    ready.id = QStringLiteral("t1");
    ready.status = MediaStatus::ready;
    ready.name = QStringLiteral("Harbour Lights");
    ready.artistName = QStringLiteral("Vega");
    auto* sheet =
        add(new MediaActionsSheet(ready, {}, {{.icon = 0xE0F9, .label = "Archive", .onTap = note("archive")}}));
    auto* picker =
        add(new LibraryTrackPicker(shelfState.libraryPicks, [&](const LibraryShare&) { done.append("pick"); }));
    settle();

    // `name` is a fragment that the announced name must contain, so the empty one given for the
    // chosen vibe matches whatever is announced. The defaults describe a plain part that takes
    // focus and is neither disabled nor selected.
    struct Row {
        const char* what;
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        bool focusable = true;
        bool disabled = false;
        bool selected = false;
    };
    const QList<Row> rows{
        {"recent row", shelf->rows()[0]->area(), QAccessible::Button, "Harbour"},
        {"busy recent row", shelf->rows()[1]->area(), QAccessible::Button, "Low Tide", false, true},
        {"library door", shelf->door()->area(), QAccessible::Button, "From your library"},
        {"retry", card->retryButton(), QAccessible::Button, "Retry"},
        {"clear", card->clearButton(), QAccessible::Button, "Clear"},
        {"note", noteField->area()->editor(), QAccessible::EditableText, "Add a note (optional)"},
        {"chosen vibe", vibe->picker()->selector()->slotBox(int(Vibe::joy)), QAccessible::Button, "", true, false,
         true},
        {"pill", pill->area(), QAccessible::Button, "3 new tracks"},
        {"open tile", sheet->openTile(), QAccessible::Button, "Open in..."},
        {"action tile", sheet->group()->tiles()[1], QAccessible::Button, "Archive"},
        {"picker row", picker->rows()[0]->area(), QAccessible::Button, "Drift"},
    };
    // Holds the rows that take focus: of the 11 rows the busy one drops out, which leaves 10.
    QList<QWidget*> chain;
    for (const Row& row : rows) {
        const AccessibleNode node = accessibleNodeOf(&host, row.widget);
        // An assertion, because the checks that follow describe the node found here.
        ASSERT_EQ(node.object, row.widget) << row.what;
        EXPECT_EQ(node.role, row.role) << row.what;
        EXPECT_TRUE(node.name.contains(row.name)) << row.what << ": " << node.name.toStdString();
        EXPECT_EQ(bool(node.state.disabled), row.disabled) << row.what;
        EXPECT_EQ(bool(node.state.selected), row.selected) << row.what;
        if (row.focusable)
            chain.append(row.widget);
    }
    // The table does not test the wording of a vibe's name, so this makes sure that a slot, even
    // one not chosen, has a name at all.
    EXPECT_TRUE(accessibleNodeOf(&host, vibe->picker()->selector()->slotBox(0)).name.size() > 0);
    EXPECT_EQ(accessibleNodeOf(&host, hiddenPill->area()).object, nullptr) << "a hidden pill is not shown";

    // Tab walks the parts in reading order; the hidden pill is not on the way.
    shelf->rows()[0]->area()->setFocus(Qt::TabFocusReason);
    // The walk starts with the first row already focused, so 9 more stops have to be found to
    // match the 10 in the chain.
    QList<QWidget*> reached{QApplication::focusWidget()};
    while (reached.size() < chain.size()) {
        // The note field is part of the chain, so Tab has to leave its editor and not type a tab
        // character into it.
        input.key(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == hiddenPill->area())
            ADD_FAILURE() << "the hidden pill took focus";
        // The vibe picker's other slots sit between its chosen one and the pill.
        if (qobject_cast<InkPillSlotBox*>(focused) && focused != vibe->picker()->selector()->slotBox(int(Vibe::joy)))
            continue;
        // A wrong stop is recorded like a right one, so the lists differ at that place when they
        // are compared.
        reached.append(focused);
    }
    EXPECT_EQ(reached, chain);

    // Enter and Space do what a click does.
    const QList<std::pair<QWidget*, int>> presses{{shelf->rows()[0]->area(), Qt::Key_Return},
                                                  {shelf->door()->area(), Qt::Key_Space},
                                                  {pill->area(), Qt::Key_Space},
                                                  {picker->rows()[0]->area(), Qt::Key_Return}};
    for (const auto& [widget, key] : presses) {
        widget->setFocus(Qt::TabFocusReason);
        input.key(key);
    }
    // The whole list is compared: each press ran its callback once, and neither the Tab walk nor
    // setting the focus set off anything.
    EXPECT_EQ(done, (QStringList{"recent", "door", "pill", "pick"}));
}

} // namespace
} // namespace qb
