// The mail book as assistive technology and the keyboard reach it.
#include "mail_tab.h"
#include "support/ui/accessible_nodes.h"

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

} // namespace
} // namespace qb
