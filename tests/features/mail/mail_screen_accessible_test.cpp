// The mail book as assistive technology and the keyboard reach it.
#include "core/widgets/window/window_button_row.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/conversation_screen.h"
#include "features/mail/conversation/screens/conversation_ui.h"
#include "features/mail/conversation/screens/thread_letter.h"
#include "mail_tab.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QApplication>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The tests drive the mail tab by keys and clicks, then compare the focused widget and the
// accessible node of each control with what the book's state says should be there. Expected rows
// come from MailLoadedState::_buildRows, the list of entries for a given state and opened id, so
// that the order is not written out by hand. A second fixture opens a conversation beside the book
// under the caption buttons, for the tests that walk out of the pane in both directions. Time is
// moved by hand after an action, because pages and flights need it to settle.
class MailTabAccessible : public MailTab {
protected:
    AccessibleNode nodeOf(const QWidget* widget) { return accessibleNodeOf(&host, widget); }
    void expectButton(const QWidget* widget, const QString& name)
    {
        const AccessibleNode node = nodeOf(widget);
        EXPECT_EQ(node.role, QAccessible::Button) << name.toStdString();
        EXPECT_EQ(node.name, name);
        EXPECT_FALSE(node.state.disabled) << name.toStdString();
    }
};

TEST_F(MailTabAccessible, TheEmptyBooksActionsAndRetryAreButtons)
{
    useScenario(MockScenario::newcomer);
    // Only the first read fails, so the retry below is answered by the newcomer scenario.
    script(QStringLiteral("GET"), kMailBook, 404, {}, Times::once);
    openMail();
    auto* error = qobject_cast<ErrorState*>(book().phase().child());
    ASSERT_TRUE(error);
    auto* retry = error->findChild<StateAction*>();
    ASSERT_TRUE(retry);
    expectButton(retry, "Retry");
    input.click(retry);
    host.time().advance(1000ms);

    // The loaded state is asked for its empty state only once the book has loaded, as the second
    // half depends on the first.
    ASSERT_TRUE(book().loaded() && loaded().emptyState());
    const QList<StateAction*> actions = loaded().emptyState()->findChildren<StateAction*>();
    ASSERT_EQ(actions.size(), 2);
    expectButton(actions[0], "Invite a friend");
    expectButton(actions[1], "I have an invitation");
    expectButton(book().panel().inviteTarget(), "Invite");
}

// The keyboard stop of a row of the book.
TappableArea* rowStopOf(const MailBookRow* row)
{
    // A missing row gives a null stop, which the tab order test reports by index instead of
    // crashing on it.
    if (!row)
        return nullptr;
    // The user's own row and a friend's row hold their tappable area in different places.
    return row->self() ? row->self()->area() : row->friendRow()->row()->area();
}

TEST_F(MailTabAccessible, TabGoesThroughThePanelTheRowsInBookOrderThenTheDividerAndTheConversation)
{
    openMail(1280);
    // Nothing is opened yet, so the list is built without an opened id.
    const QList<MailBookEntry> entries = MailLoadedState::_buildRows(feed<MailScope>().state(), std::nullopt);
    ASSERT_GE(entries.size(), 4);
    // A row opened beside the book from the keyboard: the third, so it is not the first stop.
    rowStopOf(rowOf(entries[2].correspondent.id))->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    const QString opened = entries[2].correspondent.id;
    ASSERT_EQ(space(ShellTab::mail).openedObject()->key(), "conversation-" + opened);

    // The rows are the book's stops: its scroll view, which takes the keys from them, is none.
    QList<QWidget*> expected{book().panel().searchTarget(), book().panel().inviteTarget()};
    // Built again because the opened id is one of the inputs of the list.
    const QList<MailBookEntry> now = MailLoadedState::_buildRows(feed<MailScope>().state(), opened);
    for (const MailBookEntry& entry : now)
        expected.append(rowStopOf(loaded().rows().rowFor(entry.correspondent.id)));
    expected.first()->setFocus(Qt::TabFocusReason);
    // The starting stop is put in by hand, so that reached and expected line up index by index.
    QList<QWidget*> reached{expected.first()};
    reached.append(tabRound(input, 60));
    // Two more stops are read after the expected ones: the divider at expected.size() and the
    // conversation's first stop right after it.
    ASSERT_GT(reached.size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(expected[i]) << i;
        const AccessibleNode node = nodeOf(expected[i]);
        SCOPED_TRACE(node.name.toStdString());
        EXPECT_EQ(reached[i], expected[i]);
        EXPECT_EQ(node.role, QAccessible::Button);
        // The first two stops are the panel's, so the rows start at index 2: stop 4, for example,
        // is now[2].
        const QString name = i < 2 ? QString(i == 0 ? "Search" : "Invite") : now[i - 2].correspondent.name;
        EXPECT_EQ(node.name, name);
        // Only the row of the opened conversation may report itself selected; the two panel
        // buttons must not.
        EXPECT_EQ(node.state.selected, i >= 2 && now[i - 2].correspondent.id == opened);
    }
    EXPECT_TRUE(nodeOf(reached[expected.size()]).name.startsWith("Pane divider"));
    EXPECT_TRUE(space(ShellTab::mail).openedObject()->widget()->isAncestorOf(reached[expected.size() + 1]))
        << "then the conversation";
}

// The wide book with a conversation opened beside it from the keyboard, under the window's caption buttons.
class MailTabUnderCaption : public MailTabAccessible {
protected:
    // The asserts here are fatal, and a fatal failure in SetUp keeps the test body from running on
    // a half-opened page.
    void SetUp() override
    {
        MailTabAccessible::SetUp();
        openUnderCaption(1280, ShellTab(ShellTab::mail).index());
        host.time().advance(500ms);
        const QList<MailBookEntry> entries = MailLoadedState::_buildRows(feed<MailScope>().state(), std::nullopt);
        ASSERT_GE(entries.size(), 2);
        rowStopOf(rowOf(entries[1].correspondent.id))->setFocus(Qt::TabFocusReason);
        input.key(Qt::Key_Return);
        host.time().advance(500ms);
        conversation = qobject_cast<ConversationScreen*>(space(ShellTab::mail).openedObject()->widget());
    }
    // The focus widget can be null, which counts as being in none of the three places.
    bool inCaption(const QWidget* widget) const { return widget && caption->trailingRow()->isAncestorOf(widget); }
    bool inBook(const QWidget* widget) const { return widget && loaded().isAncestorOf(widget); }
    bool inConversation(const QWidget* widget) const { return widget && conversation->isAncestorOf(widget); }

    // A QPointer, so it reads as null once the screen is destroyed and does not dangle.
    QPointer<ConversationScreen> conversation;
};

// From any stop of the open conversation Tab goes on to the caption buttons and Shift+Tab back to the book:
// the pane holds the focus in no loop.
TEST_F(MailTabUnderCaption, TabAndShiftTabLeaveTheOpenConversationForTheCaptionAndTheBook)
{
    ASSERT_TRUE(conversation);
    ConversationUI* ui = conversation->ui();
    ASSERT_FALSE(conversation->scope()->state().items.isEmpty());
    ThreadLetter* newest = ui->letterFor(conversation->scope()->state().items.first().id);
    ASSERT_TRUE(newest);
    QWidget* letter = nullptr;
    QWidget* back = nullptr;
    for (QWidget* each : conversation->findChildren<QWidget*>()) {
        // Tests the Tab bit alone, so widgets that take focus by Tab and by click pass as well,
        // while click-only ones are skipped.
        if (!(each->focusPolicy() & Qt::TabFocus))
            continue;
        // Keeps the first Tab stop found inside the letter; later ones do not replace it.
        if (!letter && newest->isAncestorOf(each))
            letter = each;
        if (!back && nodeOf(each).name == QStringLiteral("Back"))
            back = each;
    }
    struct Case {
        const char* from;
        QWidget* stop;
    };
    const QList<Case> cases{{"Back", back},
                            {"the person", ui->capsule()->identity()},
                            {"the newest letter", letter},
                            {"Send a track", ui->composeBar()->area()}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.from);
        // The back button and the letter's stop were searched for above and stay null if nothing
        // matched.
        ASSERT_TRUE(each.stop);
        for (const bool next : {true, false}) {
            each.stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            const Qt::KeyboardModifiers shift = next ? Qt::NoModifier : Qt::ShiftModifier;
            QWidget* left = nullptr;
            // The limit of 40 presses is what turns a focus loop into a failure: the walk ends
            // with left still null.
            for (int press = 0; press < 40 && !left; ++press) {
                input.key(next ? Qt::Key_Tab : Qt::Key_Backtab, shift);
                // If no widget has the focus, left stays null and the walk goes on.
                if (!inConversation(QApplication::focusWidget()))
                    left = QApplication::focusWidget();
            }
            if (next) {
                // A null left also fails here, so a Tab loop needs no check of its own.
                EXPECT_TRUE(inCaption(left)) << "Tab leaves the conversation for the caption buttons";
                continue;
            }
            // Checked first because the next line asks for the node of this widget.
            ASSERT_TRUE(left) << "Shift+Tab never leaves the conversation";
            EXPECT_TRUE(nodeOf(left).name.startsWith("Pane divider"));
            // The divider is a stop between the two panes, so reaching the book takes one more
            // press.
            input.key(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_TRUE(inBook(QApplication::focusWidget())) << "then the book";
        }
    }
}

// Every stop Tab reaches on the wide page, from the book's search to the caption buttons, past the open
// conversation, shows the kit's focus outline: none is a stop that shows nothing.
TEST_F(MailTabUnderCaption, EveryStopFromTheBookToTheCaptionShowsTheOutline)
{
    book().panel().searchTarget()->setFocus(Qt::TabFocusReason);
    // The walk starts at the search button and the predicate marks its end at the first caption
    // button. The result lists the offending stops, so a failure prints them.
    EXPECT_EQ(stopsShowingNothing(input, [this](QWidget* focus) { return inCaption(focus); }), QStringList());
}

TEST_F(MailTabAccessible, TheSearchFieldAndItsButtonAnnounceThemselvesAndEscapeGivesFocusBackToSearch)
{
    // Each pass opens a new shell. Focus has to return to the search button in both, even when it
    // sat on a row before the click.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "opened by Enter" : "opened by a click");
        openMail();
        SkinTapTarget* search = book().panel().searchTarget();
        if (byKey) {
            search->setFocus(Qt::TabFocusReason);
            input.key(Qt::Key_Return);
            host.time().advance(1000ms);
        } else {
            // The keyboard was on a row before the pointer opened the search.
            rowStopOf(rowOf(feed<MailScope>().state().living().first().id))->setFocus(Qt::TabFocusReason);
            openSearch();
        }
        ASSERT_TRUE(field());
        const AccessibleNode editor = nodeOf(field()->field().editorWidget());
        EXPECT_EQ(editor.role, QAccessible::EditableText);
        EXPECT_EQ(editor.name, "Search people");
        EXPECT_TRUE(editor.state.focused);
        // The suffix button's name follows the text: Close while the field is empty, Clear once
        // something is typed.
        expectButton(&field()->suffix(), "Close");
        type(QStringLiteral("a"));
        expectButton(&field()->suffix(), "Clear");

        // Escape closes the search at once even with text in the field, whereas a click on the
        // suffix would only clear it first.
        input.key(Qt::Key_Escape);
        host.time().advance(1500ms);
        EXPECT_FALSE(book().searchFlight());
        EXPECT_EQ(QApplication::focusWidget(), search);
        // The shell goes at the end of the pass, and the flush lets what it left pending run
        // before the next one opens.
        delete shell.data();
        host.time().flush();
    }
}

} // namespace
} // namespace qb
