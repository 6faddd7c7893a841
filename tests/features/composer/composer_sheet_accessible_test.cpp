// The composer sheet as the keyboard and assistive technology reach it: the letter and the recipients
// sheet in reading order, what each control announces, and the focus kept in and handed back by sheets.
#include "composer_sheet_host.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/new_person_action_row.h"
#include "features/composer/screens/note_field.h"
#include "features/composer/screens/send_button.h"
#include "features/composer/screens/vibe_zone.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace qb {
namespace {

using namespace std::chrono_literals;

// One Tab stop: what it announces. An empty name is checked only for being present.
struct Stop {
    const char* what;
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    bool selected = false;
};

class ComposerSheetAccessible : public ComposerSheetLived {
protected:
    void SetUp() override
    {
        ComposerSheetLived::SetUp();
        opener->setFocusPolicy(Qt::StrongFocus);
        opener->setFocus(Qt::OtherFocusReason);
    }

    AccessibleNode nodeOf(const QWidget* widget) { return accessibleNodeOf(&host, widget); }

    // Tab goes once round the top sheet through exactly `expected`, in that order, and each stop
    // announces its role, name and state.
    void expectStops(const QList<Stop>& expected)
    {
        expected.first().widget->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached{QApplication::focusWidget()};
        reached.append(tabRound(input));
        // Back where it began: the round is closed.
        if (reached.size() > 1 && reached.last() == reached.first())
            reached.removeLast();
        QStringList got;
        for (QWidget* widget : reached)
            got.append(nodeOf(widget).name + QStringLiteral(" (") +
                       QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(")"));
        ASSERT_EQ(reached.size(), expected.size()) << got.join(QStringLiteral(" | ")).toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Stop& stop = expected[i];
            SCOPED_TRACE(stop.what);
            EXPECT_EQ(reached[i], stop.widget) << got.join(QStringLiteral(" | ")).toStdString();
            const AccessibleNode node = nodeOf(stop.widget);
            EXPECT_EQ(node.object, stop.widget);
            EXPECT_EQ(node.role, stop.role);
            if (stop.name.isEmpty())
                EXPECT_FALSE(node.name.isEmpty());
            else
                EXPECT_EQ(node.name, stop.name);
            EXPECT_FALSE(node.state.disabled);
            EXPECT_EQ(bool(node.state.selected), stop.selected);
        }
    }
    // The vibe picker is one stop, its chosen slot or its first; arrows move within it.
    Stop vibeStop() { return {"vibe", body().vibe()->picker()->selector()->slotBox(0), QAccessible::Button, {}}; }
    void key(QWidget* widget, int key)
    {
        widget->setFocus(Qt::TabFocusReason);
        input.key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        settle();
    }
    void escape()
    {
        input.key(Qt::Key_Escape);
        host.time().advance(1000ms);
        settle();
    }
};

TEST_F(ComposerSheetAccessible, TheLetterAndTheRecipientsAreWalkedInReadingOrderAndAnnounceThemselves)
{
    compose();
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->isAncestorOf(QApplication::focusWidget())) << "the focus moved into the sheet";

    // The empty letter: the input, the paste button, the recent plays and the library door.
    QList<Stop> empty{{"input", editor(), QAccessible::EditableText, "Find a track"},
                      {"paste", body().pasteButton(), QAccessible::Button, "Paste from clipboard"}};
    for (TrackRow* row : body().shelf()->rows())
        empty.append({"shelf row", row->area(), QAccessible::Button, {}});
    empty.append({"door", body().shelf()->door()->area(), QAccessible::Button, "From your library"});
    expectStops(empty);

    // Enter on the door opens the picker over the letter; Escape closes only the picker and hands the
    // focus back to the door.
    key(body().shelf()->door()->area(), Qt::Key_Return);
    auto* picker = host.overlays().findChild<LibraryPickerCard*>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(frameOf(picker)->isAncestorOf(QApplication::focusWidget()));
    escape();
    EXPECT_EQ(host.overlays().findChild<LibraryPickerCard*>(), nullptr);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(QApplication::focusWidget(), body().shelf()->door()->area());

    // Space on the door and Enter on a picker row choose a media.
    key(body().shelf()->door()->area(), Qt::Key_Space);
    picker = host.overlays().findChild<LibraryPickerCard*>();
    ASSERT_TRUE(picker);
    key(picker->picker()->rows().first()->area(), Qt::Key_Return);
    host.time().advance(1000ms);
    ASSERT_TRUE(scope().state().media);

    // The filled letter in reading order, from its top: the card's clear button, the vibe slots, the note
    // and "Choose recipients".
    sheet()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(sheet(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), body().mediaCard()->clearButton());
    QList<Stop> filled{{"clear", body().mediaCard()->clearButton(), QAccessible::Button, "Clear"}};
    filled.append(vibeStop());
    filled.append({"note", body().note()->area()->editor(), QAccessible::EditableText, "Add a note (optional)"});
    filled.append({"choose", body().chooseButton(), QAccessible::Button, "Choose recipients"});
    expectStops(filled);

    // The recipients sheet holds the focus: its back button, You, the friends and New person.
    key(body().chooseButton(), Qt::Key_Return);
    ASSERT_TRUE(recipients());
    EXPECT_TRUE(frameOf(recipients())->isAncestorOf(QApplication::focusWidget()));
    QList<Stop> people{{"back", recipients()->header()->back(), QAccessible::Button, {}},
                       {"you", list()->selfRow()->area(), QAccessible::Button, "You"}};
    for (RecipientRow* row : list()->friendRows())
        people.append({"friend", row->area(), QAccessible::Button, {}});
    people.append({"new person", list()->newPerson()->area(), QAccessible::Button,
                   "New person, Creates an invite carrying this music"});
    expectStops(people);
    EXPECT_TRUE(nodeOf(list()->sendButton()).state.disabled) << "Send waits for a recipient";

    // Space and Enter choose as a tap does; the rows announce the choice and Send counts it.
    key(list()->selfRow()->area(), Qt::Key_Space);
    key(rowOf(friendId(0))->area(), Qt::Key_Return);
    key(rowOf(friendId(1))->area(), Qt::Key_Space);
    people[1].selected = true;
    for (qsizetype i = 2; i < people.size() - 1; ++i)
        people[i].selected =
            list()->friendRows()[i - 2] == rowOf(friendId(0)) || list()->friendRows()[i - 2] == rowOf(friendId(1));
    people.append({"send", list()->sendButton(), QAccessible::Button, "Send · 3"});
    expectStops(people);

    // Escape closes the recipients sheet alone; the letter now ends with the address line and Send.
    escape();
    EXPECT_EQ(recipients(), nullptr);
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->isAncestorOf(QApplication::focusWidget())) << "the focus came back to the letter";
    filled.removeLast();
    filled.append({"address", body().addressLine()->area(), QAccessible::Button, {}});
    filled.append({"send", body().sendButton(), QAccessible::Button, "Send · 3"});
    sheet()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(sheet(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), body().mediaCard()->clearButton());
    expectStops(filled);
    EXPECT_TRUE(nodeOf(body().addressLine()->area()).name.contains(QStringLiteral("You")));

    // Escape on the letter closes the composer and the focus goes back to whatever opened it.
    escape();
    EXPECT_TRUE(*closed);
    EXPECT_EQ(QApplication::focusWidget(), opener);
}

// Keyboard only, every stop shows the kit's outline: where a pick leaves the focus on the filled letter, each
// stop of the letter, and the recipients sheet opened by a key from its first stop on.
TEST_F(ComposerSheetAccessible, APickAndASheetOpenedByAKeyLeaveTheFocusWhereItShows)
{
    compose();
    key(body().shelf()->door()->area(), Qt::Key_Space);
    auto* picker = host.overlays().findChild<LibraryPickerCard*>();
    ASSERT_TRUE(picker);
    key(picker->picker()->rows().first()->area(), Qt::Key_Return);
    host.time().advance(1000ms);
    settle();
    ASSERT_TRUE(scope().state().media);
    QWidget* picked = QApplication::focusWidget();
    ASSERT_TRUE(picked && sheet()->isAncestorOf(picked));
    EXPECT_TRUE(KeyboardFocus::shownOn(picked)) << picked->metaObject()->className();
    const auto backAt = [](QWidget* start) { return [start](QWidget* focus) { return focus == start; }; };
    EXPECT_EQ(stopsShowingNothing(input, backAt(picked), 20), QStringList());

    key(body().chooseButton(), Qt::Key_Return);
    ASSERT_TRUE(recipients());
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first && frameOf(recipients())->isAncestorOf(first));
    EXPECT_TRUE(KeyboardFocus::shownOn(first)) << first->metaObject()->className();
    EXPECT_EQ(stopsShowingNothing(input, backAt(first), 20), QStringList());
}

// With text in the input, its clear × is the stop after it, announced as a button and ringed; Enter or Space on it
// clears the input, and the keyboard goes on in the input, as in the mail search.
TEST_F(ComposerSheetAccessible, TheInputsClearIsAStopAfterWhichTheKeyboardGoesOnInTheInput)
{
    compose();
    for (const int pressed : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        SCOPED_TRACE(pressed == Qt::Key_Return ? "Enter" : "Space");
        type(QStringLiteral("night"));
        settle();
        KitIconButton* clear = body().field()->clearButton();
        ASSERT_TRUE(clear->isVisible());
        input.key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), clear);
        EXPECT_TRUE(KeyboardFocus::shownOn(clear));
        const AccessibleNode node = nodeOf(clear);
        EXPECT_EQ(node.role, QAccessible::Button);
        EXPECT_EQ(node.name, "Clear");
        key(clear, pressed);
        EXPECT_TRUE(editor()->text().isEmpty());
        EXPECT_FALSE(clear->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor());
        EXPECT_TRUE(KeyboardFocus::shownOn(editor()));
    }
}

// A link is resolved once: Tab into the input that holds it selects its text, which is no new text.
TEST_F(ComposerSheetAccessible, TabIntoAnInputHoldingALinkResolvesItNoMore)
{
    compose();
    QGuiApplication::clipboard()->setText(QStringLiteral("https://music.youtube.com/album/mock"));
    key(body().pasteButton(), Qt::Key_Return);
    host.time().advance(2000ms);
    settle();
    ASSERT_EQ(resolves(), 1);
    ASSERT_TRUE(editor()->isVisible()) << "no media at the link: the input stays";
    editor()->setFocus(Qt::TabFocusReason);
    host.time().advance(2000ms);
    settle();
    EXPECT_EQ(resolves(), 1);
}

// Keyboard only: a letter sent closes its sheets and the focus goes back to the control that opened the
// composer; when that one has gone meanwhile, to the control nearest to where it stood.
TEST_F(ComposerSheetAccessible, SendingHandsTheFocusBackToTheOpenerOrTheNearestControl)
{
    auto* column = new QVBoxLayout(opener);
    QPointer<QPushButton> first = new QPushButton(QStringLiteral("first"));
    auto* second = new QPushButton(QStringLiteral("second"));
    column->addWidget(first);
    column->addWidget(second);
    column->addStretch(1);
    settle();
    const struct {
        const char* opener;
        bool gone;
    } rows[] = {{"still there", false}, {"gone", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opener);
        first->setFocus(Qt::TabFocusReason);
        compose();
        chooseFromLibrary();
        openRecipients();
        key(list()->selfRow()->area(), Qt::Key_Space);
        if (row.gone)
            delete first.data();
        list()->sendButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list()->sendButton(), Qt::Key_Return);
        host.time().advance(1000ms);
        settle();
        EXPECT_TRUE(*closed);
        EXPECT_EQ(QApplication::focusWidget(), row.gone ? second : first.data());
    }
}

TEST_F(ComposerSheetAccessible, BusyAndDisabledControlsAndALockedAddressLineSaySo)
{
    // Without a media New person is disabled; a reply's address line is locked text, not a button.
    compose(ComposerIntent::reply(friendId(1), QStringLiteral("share-x"), QStringLiteral("Harbour")));
    const AccessibleNode locked = nodeOf(body().addressLine()->area());
    EXPECT_EQ(locked.role, QAccessible::StaticText);
    EXPECT_FALSE(locked.state.focusable);
    editor()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(tabRound(input).contains(body().addressLine()->area()));
    closeSheets();

    compose(ComposerIntent{.selfSelected = true});
    openRecipients();
    EXPECT_TRUE(nodeOf(list()->newPerson()->area()).state.disabled);
    closeSheets();

    // While a send runs, Send and New person are busy and take no press.
    compose();
    chooseFromLibrary();
    openRecipients();
    key(list()->selfRow()->area(), Qt::Key_Space);
    EXPECT_FALSE(nodeOf(list()->sendButton()).state.disabled);
    delays.hold = true;
    key(list()->sendButton(), Qt::Key_Return);
    const AccessibleNode send = nodeOf(list()->sendButton());
    EXPECT_TRUE(send.state.busy);
    EXPECT_EQ(send.name, "Send");
    EXPECT_TRUE(nodeOf(list()->newPerson()->area()).state.disabled);
    key(list()->sendButton(), Qt::Key_Space);
    delays.hold = false;
    delays.endAll();
    settle();
    EXPECT_EQ(sends(), 1);
}

} // namespace
} // namespace qb
