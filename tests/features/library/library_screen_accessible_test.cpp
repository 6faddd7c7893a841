// The library screen as assistive technology and the keyboard reach it.
#include "core/widgets/moderation/report_card.h"
#include "core/widgets/music_card/feed_action_button.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_panel.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/search/advanced_search_bar.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/sort_chip.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/library/screens/archived_item.h"
#include "features/library/screens/library_feed_row.h"
#include "features/library/screens/library_item_card.h"
#include "features/library/screens/library_screen_ui.h"
#include "features/library/screens/library_search_header.h"
#include "features/library/screens/loaded_library.h"
#include "features/library/screens/media_actions_sheet.h"
#include "features/library/screens/new_arrivals_pill.h"
#include "library_shell.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qb {
namespace {

using namespace std::chrono_literals;

class LibraryAccessible : public LibraryShell {
protected:
    AccessibleNode nodeOf(const QWidget* widget) { return accessibleNodeOf(&host, widget); }
};

// What one Tab stop announces.
struct LibraryStop {
    const QWidget* widget;
    QAccessible::Role role;
    QString name;
    // Empty for a stop whose checked state is not looked at; a value also requires the node to be
    // checkable.
    std::optional<bool> checked = {};
};

// Lists the stops in reading order with what each should announce, then walks a recorded Tab round
// against that list. The second half uses the same controls by key and checks the state they lead
// to.
TEST_F(LibraryAccessible, TabReadsTheHeaderThePillAndACardInOrderAndEveryStopAnnouncesItself)
{
    open(1000);
    settle();
    revisit();
    LibrarySearchHeader* header = screen().header();
    EXPECT_EQ(nodeOf(header).role, QAccessible::Heading);
    QLineEdit* field = header->searchBar()->freeTextField()->editor();
    EXPECT_EQ(nodeOf(field).name, "Search or use operators: from:Alex vibe:") << "the header's children are nodes";

    LibraryItemCard* card = cardOf(state().libraryEntries().first().id);
    ASSERT_TRUE(card);
    auto* open = card->item()->findChild<MediaOpenGesture*>();
    ASSERT_TRUE(open);
    const QList<QuickFilterChip*>& filters = header->filterChips();
    // The track's name is taken from its own node, so for that stop the comparison below proves
    // only its role, its place and that the name is not empty.
    const QList<LibraryStop> expected{
        {field, QAccessible::EditableText, "Search or use operators: from:Alex vibe:"},
        {header->dateChip()->tapArea(), QAccessible::Button, "Date", true},
        {header->archiveChip()->tapArea(), QAccessible::Button, "Archive", false},
        {filters[0]->tapArea(), QAccessible::Button, "from"},
        {filters[1]->tapArea(), QAccessible::Button, "artist"},
        {filters[2]->tapArea(), QAccessible::Button, "Vibe"},
        {filters[3]->tapArea(), QAccessible::Button, "Status"},
        {screen().pill()->area(), QAccessible::Button, "2 new tracks"},
        {card->moreButton()->button(), QAccessible::Button, "More"},
        {open, QAccessible::Button, nodeOf(open).name},
        {card->panel()->segments()->cell(0), QAccessible::Button, "Listened"},
        {card->panel()->segments()->cell(1), QAccessible::Button, "Good"},
        {card->panel()->segments()->cell(2), QAccessible::Button, "Love it"},
    };
    // The round has to start from a known place, so the field is focused first and put at the head
    // of the list by hand, with the stops Tab reaches after it appended.
    field->setFocus(Qt::TabFocusReason);
    host.time().advance(16ms);
    QList<QWidget*> round{field};
    round.append(tabRound(input, 30));
    // Each search starts just past the previous match: a stop found at 4 makes the next search
    // begin at 5. A stop that is absent or comes too early gives -1 and fails the assertion, while
    // unlisted stops in between are allowed.
    qsizetype from = 0;
    for (const LibraryStop& stop : expected) {
        SCOPED_TRACE(stop.name.toStdString());
        const qsizetype at = round.indexOf(const_cast<QWidget*>(stop.widget), from);
        ASSERT_GE(at, from) << "reached in reading order";
        from = at + 1;
        const AccessibleNode node = nodeOf(stop.widget);
        EXPECT_EQ(node.role, stop.role);
        EXPECT_EQ(node.name, stop.name);
        EXPECT_FALSE(node.name.isEmpty());
        EXPECT_FALSE(node.state.disabled);
        if (stop.checked) {
            EXPECT_TRUE(node.state.checkable);
            EXPECT_EQ(bool(node.state.checked), *stop.checked);
        }
    }
    // The walk above tolerates extra stops, so the first filter chip has to be checked separately
    // as the direct neighbour of Archive.
    EXPECT_EQ(round.indexOf(header->filterChips()[0]->tapArea()), round.indexOf(header->archiveChip()->tapArea()) + 1)
        << "the chip strip itself is no stop";

    // Space on a segment reacts as a tap does; the message line that opens follows the segments, its
    // Send button after the field once there is text.
    card->panel()->segments()->cell(1)->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    settle();
    // Compared with the cell's own reaction, so the test does not depend on which reaction the
    // second segment stands for.
    ASSERT_EQ(state().libraryEntries().first().reaction, card->panel()->segments()->cell(1)->reaction());
    EXPECT_TRUE(nodeOf(card->panel()->segments()->cell(1)).state.selected);
    ASSERT_TRUE(card->panel()->messageSection());
    TextAreaEditor* message = card->panel()->messageSection()->field()->editor();
    message->setFocus(Qt::TabFocusReason);
    // Text has to be in the field before the round below, which expects an enabled Send as its
    // second stop.
    input.typeText(QStringLiteral("so good"));
    host.time().advance(300ms);
    // Starting from the last segment makes the first stop of the round the message editor and the
    // second its Send button.
    card->panel()->segments()->cell(2)->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> line = tabRound(input, 3);
    ASSERT_GE(line.size(), 2);
    EXPECT_EQ(line[0], message);
    EXPECT_EQ(nodeOf(message).role, QAccessible::EditableText);
    EXPECT_FALSE(nodeOf(message).name.isEmpty());
    EXPECT_EQ(line[1], card->panel()->messageSection()->sendButton());
    EXPECT_EQ(nodeOf(line[1]).role, QAccessible::Button);
    EXPECT_FALSE(nodeOf(line[1]).name.isEmpty());
    EXPECT_FALSE(nodeOf(line[1]).state.disabled);

    // Enter and Space do what a click does: Date flips the order, Archive shows the archive, and the
    // hidden pill leaves the focus chain.
    header->dateChip()->tapArea()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    settle();
    EXPECT_EQ(state().filters.sortDirection, LibrarySortDirection::asc);
    header->archiveChip()->tapArea()->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    settle();
    EXPECT_EQ(state().view, LibraryView::archive);
    EXPECT_TRUE(nodeOf(header->archiveChip()->tapArea()).state.checked);
    EXPECT_FALSE(tabRound(input, 40).contains(screen().pill()->area()));
}

// From the search field through the chips, the pill and the first cards, every stop shows the kit's
// outline: the chip strip's scroll view and a card's track block are no invisible stops.
TEST_F(LibraryAccessible, EveryStopTabReachesShowsTheOutline)
{
    open(1000);
    settle();
    revisit();
    QLineEdit* field = screen().header()->searchBar()->freeTextField()->editor();
    field->setFocus(Qt::TabFocusReason);
    host.time().advance(16ms);
    // The result lists the stops found without an outline, so an empty list is the pass. The
    // predicate singles out the search field, where the round began.
    EXPECT_EQ(stopsShowingNothing(
                  input, [field](QWidget* focus) { return focus == field; }, 40),
              QStringList());
}

// Keyboard only, a card that leaves the list it shows in hands the focus to the card after it, with the ring:
// Archive from the track sheet opened by a key, and Unarchive in the archive.
TEST_F(LibraryAccessible, ACardThatLeavesByKeyHandsTheFocusToTheNextCardWithTheRing)
{
    open(1000);
    settle();
    // Focus is given with the Tab reason, as keyboard use would give it, so that the ring can be
    // expected later. Space carries its character as text, other keys carry none, and the wait
    // gives a sheet or a row time to move.
    const auto press = [&](QWidget* control, int key) {
        control->setFocus(Qt::TabFocusReason);
        input.key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        host.time().advance(500ms);
        settle();
    };
    // The row is looked up at the moment of the check, because the list has changed since the id
    // was read. It is enough that the focus is somewhere inside the row; which control holds it is
    // left open.
    const auto expectFocusIn = [&](const QString& id) {
        QWidget* focus = QApplication::focusWidget();
        LibraryFeedRow* row = rowOf(id);
        ASSERT_TRUE(focus && row) << id.toStdString();
        EXPECT_TRUE(row->isAncestorOf(focus)) << "the focus is on " << focus->metaObject()->className();
        EXPECT_TRUE(KeyboardFocus::shownOn(focus));
    };
    // Goes the whole way by key: More opens the sheet, the tile is chosen, and the card's widget
    // must be gone from the live list before the caller looks at the focus.
    const auto archiveByKey = [&](const QString& id) {
        ASSERT_TRUE(cardOf(id));
        press(cardOf(id)->moreButton()->button(), Qt::Key_Return);
        ASSERT_TRUE(sheet());
        KitTile* archive = nullptr;
        // The tile is found by its accessible text rather than its position; the pointer stays
        // null when no tile matches, which the assertion below catches.
        for (KitTile* tile : sheet()->findChild<MediaActionsSheet*>()->group()->tiles())
            archive = tile->accessibleText() == QStringLiteral("Archive") ? tile : archive;
        ASSERT_TRUE(archive);
        press(archive, Qt::Key_Return);
        // Both the closing of the sheet and the folding of the row have to end before the list can
        // be checked.
        host.time().advance(1000ms);
        settle();
        ASSERT_FALSE(feed()->live()->widgetFor(id));
    };
    {
        SCOPED_TRACE("Archive from the track sheet");
        // Two shares are archived in this block, and the third leaves a card in the list after
        // them.
        ASSERT_GE(state().libraryEntries().size(), 3);
        // Both ids are copied up front, since the entries shift once the first share leaves and
        // index 1 would then name another share.
        const QString leaving = state().libraryEntries()[0].id;
        const QString next = state().libraryEntries()[1].id;
        archiveByKey(leaving);
        expectFocusIn(next);
        // Archiving the second share too gives the archive the two entries the next block needs:
        // one to leave and one to take the focus.
        archiveByKey(next);
    }
    {
        SCOPED_TRACE("Unarchive in the archive");
        press(screen().header()->archiveChip()->tapArea(), Qt::Key_Return);
        ASSERT_EQ(state().view, LibraryView::archive);
        ASSERT_GE(state().archiveEntries().size(), 2);
        const QString leaving = state().archiveEntries()[0].id;
        const QString next = state().archiveEntries()[1].id;
        // Gives null both when there is no row for the id and when its card is not the archived
        // kind, so the single assertion covers either case.
        auto* archived = rowOf(leaving) ? qobject_cast<ArchivedItem*>(rowOf(leaving)->card()) : nullptr;
        ASSERT_TRUE(archived);
        press(archived->unarchiveButton()->button(), Qt::Key_Return);
        host.time().advance(1000ms);
        settle();
        ASSERT_FALSE(feed()->archive()->widgetFor(leaving));
        expectFocusIn(next);
    }
}

// A reaction message sent from the keyboard, by Enter in its field or Enter on Send, leaves the line read-only
// and the focus on its Edit with the ring: the person keeps their place in the list, and the next keys (Space,
// Enter) edit and send the message again, never take back the reaction that carries it.
TEST_F(LibraryAccessible, AMessageSentByKeyLeavesTheFocusOnItsEditAndTheNextKeysKeepIt)
{
    // Each way is a function and not a widget, because the message line and its controls exist
    // only after a reaction has been set on the card.
    const struct {
        const char* how;
        std::function<QWidget*(MessageSection&)> sendFrom;
    } ways[] = {
        {"Enter in the field", [](MessageSection& line) { return line.field()->editor(); }},
        {"Enter on Send", [](MessageSection& line) { return line.sendButton(); }},
    };
    open(1000);
    settle();
    QStringList unanswered;
    // Takes only shares with no reaction yet and with a card built at present. Each way needs a
    // fresh one, since the click below has to set a reaction and open the line, and the first way
    // leaves its share answered.
    for (const LibraryShare& share : state().libraryEntries())
        if (!share.reaction && cardOf(share.id))
            unanswered.append(share.id);
    ASSERT_GE(unanswered.size(), std::size(ways));
    for (qsizetype i = 0; i < qsizetype(std::size(ways)); ++i) {
        SCOPED_TRACE(ways[i].how);
        LibraryItemCard* card = cardOf(unanswered[i]);
        input.click(card->panel()->segments()->cell(1));
        host.time().advance(500ms);
        settle();
        MessageSection* line = card->panel()->messageSection();
        ASSERT_TRUE(line);
        // The text is typed into the editor for both ways. Focus then moves to the control that
        // sends: the editor again in the first way, the Send button in the second.
        line->field()->editor()->setFocus(Qt::TabFocusReason);
        input.typeText(QStringLiteral("on repeat"));
        QWidget* from = ways[i].sendFrom(*line);
        from->setFocus(Qt::TabFocusReason);
        input.key(Qt::Key_Return);
        host.time().advance(500ms);
        settle();
        // Remembered after the message is sent, so that the checks after the extra keys can tell
        // whether the reaction was changed or taken back.
        const std::optional<Reaction> chosen = card->share().reaction;
        ASSERT_TRUE(chosen);
        EXPECT_EQ(card->share().reactionMessage, QStringLiteral("on repeat"));
        EXPECT_EQ(QApplication::focusWidget(), line->editButton());
        EXPECT_TRUE(KeyboardFocus::shownOn(line->editButton()));
        // No control is focused in this loop: the keys go to whatever holds the focus after
        // sending, which is what a person pressing on would get. Space comes first and Enter
        // second, and after both the share must carry the same reaction and message.
        for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
            input.key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            host.time().advance(500ms);
            settle();
        }
        EXPECT_EQ(card->share().reaction, chosen);
        EXPECT_EQ(card->share().reactionMessage, QStringLiteral("on repeat"));
    }
}

// Report, chosen in a card's track sheet, opens its sheet as the track sheet closes: closing it gives the focus
// back to the card's More, which opened them both, with the ring only when a key closed it.
TEST_F(LibraryAccessible, AReportSheetClosedGivesTheFocusBackToTheMoreThatOpenedIt)
{
    // The four rows pair both ways of opening with both ways of closing, which shows that the ring
    // follows the closing alone: opened by keys and closed by a press expects no ring, opened by
    // clicks and closed by Escape expects one.
    const struct {
        const char* what;
        bool byKeys;     // the sheets opened and Report chosen by keys, else by clicks
        bool closeByKey; // Escape, else a press outside the card
    } cases[] = {
        {"by keys, Escape", true, true},
        {"by clicks, a press outside", false, false},
        {"by clicks, Escape", false, true},
        {"by keys, a press outside", true, false},
    };
    open(1000);
    settle();
    const auto from = std::find_if(state().libraryEntries().begin(), state().libraryEntries().end(),
                                   [](const LibraryShare& share) { return share.from.id != QStringLiteral("me"); });
    ASSERT_NE(from, state().libraryEntries().end());
    // Only the id is kept, and every case looks the card up again, since the feed may have changed
    // in between.
    const QString id = from->id;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before any sheet opens, because the focus has to come back to this very button and
        // not just to the same card.
        QWidget* more = cardOf(id)->moreButton()->button();
        // Opening the track sheet and choosing Report go through the same helper, so a case is
        // worked entirely by keys or entirely by clicks up to the closing.
        const auto work = [&](QWidget* control) {
            if (c.byKeys) {
                control->setFocus(Qt::TabFocusReason);
                input.key(Qt::Key_Return);
            } else {
                input.click(control);
            }
            host.time().advance(500ms);
        };
        work(more);
        ASSERT_TRUE(sheet());
        KitTile* report = nullptr;
        for (KitTile* tile : sheet()->findChild<MediaActionsSheet*>()->group()->tiles())
            report = tile->accessibleText() == QStringLiteral("Report") ? tile : report;
        ASSERT_TRUE(report);
        work(report);
        // One sheet closes while the other opens, so more time passes before the sheet on show is
        // expected to hold the report card.
        host.time().advance(500ms);
        ASSERT_TRUE(sheet() && sheet()->findChild<ReportCard*>());
        // The press lands at the middle of the width, 20 pixels below the top edge, which is
        // outside the card.
        if (c.closeByKey)
            input.key(Qt::Key_Escape);
        else
            input.click(QPoint(host.width() / 2, 20));
        host.time().advance(1000ms);
        // The focus is judged only once no overlay is left, since a sheet still closing could hold
        // it.
        ASSERT_TRUE(host.overlays().entries().isEmpty());
        QWidget* focus = QApplication::focusWidget();
        // Names the class of the widget that has the focus instead, or says nothing has it, so a
        // failure shows where it went.
        EXPECT_EQ(focus, more) << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_EQ(KeyboardFocus::shownOn(more), c.closeByKey);
    }
}

} // namespace
} // namespace qb
