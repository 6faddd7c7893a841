// The mail book as assistive technology and the keyboard reach it.
#include "mail_tab.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"

#include <QApplication>

namespace qb {
namespace {

using namespace std::chrono_literals;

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
    script(QStringLiteral("GET"), kMailBook, 404, {}, Times::once);
    openMail();
    auto* error = qobject_cast<ErrorState*>(book().phase().child());
    ASSERT_TRUE(error);
    auto* retry = error->findChild<StateAction*>();
    ASSERT_TRUE(retry);
    expectButton(retry, "Retry");
    input.click(retry);
    host.time().advance(1000ms);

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
    if (!row)
        return nullptr;
    return row->self() ? row->self()->area() : row->friendRow()->row()->area();
}

TEST_F(MailTabAccessible, TabGoesThroughThePanelTheRowsInBookOrderThenTheDividerAndTheConversation)
{
    openMail(1280);
    const QList<MailBookEntry> entries = MailLoadedState::_buildRows(feed<MailScope>().state(), std::nullopt);
    ASSERT_GE(entries.size(), 4);
    // A row opened beside the book from the keyboard: the third, so it is not the first stop.
    rowStopOf(rowOf(entries[2].correspondent.id))->setFocus(Qt::TabFocusReason);
    input.key(Qt::Key_Return);
    host.time().advance(500ms);
    const QString opened = entries[2].correspondent.id;
    ASSERT_EQ(space(ShellTab::mail).openedObject()->key(), "conversation-" + opened);

    // The book's scroll view, which takes the keys that scroll it, comes before its rows.
    QWidget* view = &loaded().view();
    QList<QWidget*> expected{book().panel().searchTarget(), book().panel().inviteTarget(), view};
    const QList<MailBookEntry> now = MailLoadedState::_buildRows(feed<MailScope>().state(), opened);
    for (const MailBookEntry& entry : now)
        expected.append(rowStopOf(loaded().rows().rowFor(entry.correspondent.id)));
    expected.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{expected.first()};
    reached.append(tabRound(input, 60));
    ASSERT_GT(reached.size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(expected[i]) << i;
        const AccessibleNode node = nodeOf(expected[i]);
        SCOPED_TRACE(node.name.toStdString());
        EXPECT_EQ(reached[i], expected[i]);
        if (expected[i] == view)
            continue;
        EXPECT_EQ(node.role, QAccessible::Button);
        const QString name = i < 2 ? QString(i == 0 ? "Search" : "Invite") : now[i - 3].correspondent.name;
        EXPECT_EQ(node.name, name);
        EXPECT_EQ(node.state.selected, i >= 3 && now[i - 3].correspondent.id == opened);
    }
    EXPECT_TRUE(nodeOf(reached[expected.size()]).name.startsWith("Pane divider"));
    EXPECT_TRUE(space(ShellTab::mail).openedObject()->widget()->isAncestorOf(reached[expected.size() + 1]))
        << "then the conversation";
}

TEST_F(MailTabAccessible, TheSearchFieldAndItsButtonAnnounceThemselvesAndEscapeGivesFocusBackToSearch)
{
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
        expectButton(&field()->suffix(), "Close");
        type(QStringLiteral("a"));
        expectButton(&field()->suffix(), "Clear");

        input.key(Qt::Key_Escape);
        host.time().advance(1500ms);
        EXPECT_FALSE(book().searchFlight());
        EXPECT_EQ(QApplication::focusWidget(), search);
        delete shell.data();
        host.time().flush();
    }
}

} // namespace
} // namespace qb
