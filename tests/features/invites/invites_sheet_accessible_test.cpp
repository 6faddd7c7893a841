// The invites sheets as assistive technology and the keyboard reach them.
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_tile.h"
#include "features/invites/screens/invite_accept_card.h"
#include "features/invites/screens/invite_create_card.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "features/invites/screens/invite_link_card.h"
#include "features/invites/screens/invite_links_card.h"
#include "features/invites/screens/invites_home_card.h"
#include "invites_sheet_host.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/tab_round.h"
#include "support/wait_until.h"

#include <QApplication>

namespace qb {
namespace {

using namespace std::chrono_literals;

// What one Tab stop announces.
struct Stop {
    // Compared by identity with the widget that took the focus; the struct does not own it.
    const QWidget* widget;
    QAccessible::Role role;
    QString name;
};

// Walks the sheets by keyboard and reads each focused widget's accessible node. A test brings a
// card to the top with focus() and key(), then hands expectStops() the full list of stops; a
// missing stop, an extra one or a different order fails.
class InvitesSheetAccessible : public InvitesSheetHost {
protected:
    // The list needs at least one stop, since the first one fixes where the comparison begins. A
    // failed ASSERT leaves this helper alone, and the test that called it goes on.
    void expectStops(const QList<Stop>& expected)
    {
        const QList<QWidget*> reached = tabRound(input);
        ASSERT_EQ(reached.size(), expected.size());
        // The round may begin anywhere; it goes on in reading order.
        const qsizetype start = reached.indexOf(const_cast<QWidget*>(expected.first().widget));
        // indexOf gives -1 when the first expected widget was never reached, and the index below
        // must not start from that.
        ASSERT_GE(start, 0);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Stop& stop = expected[i];
            SCOPED_TRACE(stop.name.toStdString());
            // The index wraps round: with three stops and start 2, the expected stops 0, 1 and 2
            // are compared with reached 2, 0 and 1.
            EXPECT_EQ(reached[(start + i) % reached.size()], stop.widget);
            const AccessibleNode node = nodeOf(stop.widget);
            EXPECT_EQ(node.role, stop.role);
            EXPECT_EQ(node.name, stop.name);
            EXPECT_FALSE(node.state.disabled);
        }
    }
    AccessibleNode nodeOf(const QWidget* widget) { return accessibleNodeOf(&host, widget); }
    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        advance(0ms);
    }
    // The 600 ms after the key give a sheet or dialog it opens or closes time to move before the
    // next check.
    void key(int key, const QString& text = {})
    {
        input.key(key, Qt::NoModifier, text);
        advance(600ms);
    }
};

TEST_F(InvitesSheetAccessible, EveryCardIsReachedByTabInReadingOrderAndAnnouncesItself)
{
    // Made before the sheet opens and fetched by finish(), so that the home card has its list
    // door, which stays hidden while there are no invites.
    const PendingInvite invite = world().createInvite(std::nullopt, 5);
    openSheet();
    finish();
    InvitesHomeCard* home = top<InvitesHomeCard>();
    expectStops({{home->createDoor(), QAccessible::Button, "Invite a friend"},
                 {home->acceptDoor(), QAccessible::Button, "I was invited"},
                 {home->listDoor(), QAccessible::Button, "Invites · 1"}});

    // A door opens on Enter; the card's focus stays inside its sheet.
    focus(home->createDoor());
    key(Qt::Key_Return);
    InviteCreateCard* create = top<InviteCreateCard>();
    ASSERT_NE(create, nullptr);
    expectStops({{create->header()->back(), QAccessible::Button, nodeOf(create->header()->back()).name},
                 {create->dial(), QAccessible::Slider, "How many people can use this invite"},
                 {create->createButton(), QAccessible::Button, "Create and share"}});
    // The value is read apart from the name: the name says what the dial sets, the value where it
    // stands, and an untouched dial stands at 1.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(create->dial())->text(QAccessible::Value), "1 person");
    // The stops above take the back button's name from the node itself, which an empty name would
    // pass too, so that it has one is checked here.
    EXPECT_FALSE(nodeOf(create->header()->back()).name.isEmpty());

    // Space on the dial opens its field, as a tap in its middle does.
    focus(create->dial());
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(create->dial()->isEditing());
    // Return ends the editing first, so that the Escape below is meant for the card and not for
    // the dial's field.
    key(Qt::Key_Return);
    EXPECT_FALSE(create->dial()->isEditing());

    // Closed, the card gives the focus back to the door that opened it.
    key(Qt::Key_Escape);
    advance(1000ms);
    // A closing sheet is no longer counted by sheets(), so the one left is the home sheet.
    EXPECT_EQ(sheets().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), home->createDoor());

    focus(home->acceptDoor());
    // The create door was opened with Enter; this one takes Space, so both keys are covered on the
    // doors.
    key(Qt::Key_Space, QStringLiteral(" "));
    InviteAcceptCard* accept = top<InviteAcceptCard>();
    ASSERT_NE(accept, nullptr);
    expectStops({{accept->header()->back(), QAccessible::Button, nodeOf(accept->header()->back()).name},
                 {accept->pasteButton(), QAccessible::Button, "Paste from clipboard"}});
    key(Qt::Key_Escape);
    advance(1000ms);

    focus(home->listDoor());
    key(Qt::Key_Return);
    InviteLinksCard* list = top<InviteLinksCard>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 1);
    // The list scrolls; its tiles are the stops, and the keys that scroll reach its view from them.
    expectStops({{list->header()->back(), QAccessible::Button, nodeOf(list->header()->back()).name},
                 {list->tiles().first(), QAccessible::Button, nodeOf(list->tiles().first()).name}});
    EXPECT_TRUE(nodeOf(list->tiles().first()).name.contains("Invite"))
        << nodeOf(list->tiles().first()).name.toStdString();

    focus(list->tiles().first());
    key(Qt::Key_Return);
    InviteLinkCard* card = top<InviteLinkCard>();
    ASSERT_NE(card, nullptr);
    // The link box announces the link itself, not a label for it.
    expectStops({{card->header()->back(), QAccessible::Button, nodeOf(card->header()->back()).name},
                 {card->linkBox(), QAccessible::Button, invite.link},
                 {card->shareButton(), QAccessible::Button, "Share"},
                 {card->revokeButton(), QAccessible::Button, "Revoke"}});

    // Enter on the link box copies, as a click does.
    focus(card->linkBox());
    key(Qt::Key_Return);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), invite.link);

    // The dialog's buttons, in the dialog alone.
    focus(card->revokeButton());
    key(Qt::Key_Return);
    ASSERT_NE(dialog(), nullptr);
    auto* confirm = dialog()->findChild<KitButton*>(QStringLiteral("confirm"));
    auto* cancel = dialog()->findChild<KitButton*>(QStringLiteral("cancel"));
    // Taken while the dialog is open: two stops, and both are its own buttons, so nothing on the
    // card behind it can be reached by Tab.
    const QList<QWidget*> round = tabRound(input);
    EXPECT_EQ(round.size(), 2);
    EXPECT_TRUE(round.contains(confirm) && round.contains(cancel));
    EXPECT_EQ(nodeOf(confirm).name, "Revoke");
    EXPECT_EQ(nodeOf(cancel).name, "Cancel");
    focus(cancel);
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(dialog(), nullptr);
    // Closing the dialog gives the focus back to the button that opened it, as closing a card does
    // with its door.
    EXPECT_EQ(QApplication::focusWidget(), card->revokeButton());
}

TEST_F(InvitesSheetAccessible, CreateAndRevokeAnnounceThemselvesDisabledWhileTheyRun)
{
    const PendingInvite invite = world().createInvite(std::nullopt, 5);
    finish();
    delays.hold = true;
    openSheet(InviteDoor::create);
    InviteCreateCard* create = top<InviteCreateCard>();
    // Lets go what the opening left waiting while the hold stays on, so that the delay awaited
    // after the click is the create's.
    delays.endAll();
    input.click(create->createButton());
    waitUntil([this] { return !delays.pending().isEmpty(); });
    // A short step lets the button take up the running state before its node is read.
    advance(16ms);
    EXPECT_TRUE(nodeOf(create->createButton()).state.disabled);
    // The hold goes first: ending the pending delays while it is still on would leave the requests
    // that follow stuck.
    delays.hold = false;
    delays.endAll();
    finish();

    openSheet();
    input.click(top<InvitesHomeCard>()->listDoor());
    advance(600ms);
    input.click(top<InviteLinksCard>()->tiles().first());
    advance(600ms);
    InviteLinkCard* card = top<InviteLinkCard>();
    ASSERT_NE(card, nullptr);
    // Held only now, so that the requests made while opening the cards could end by themselves.
    delays.hold = true;
    input.click(card->revokeButton());
    advance(600ms);
    input.click(dialog()->findChild<KitButton*>(QStringLiteral("confirm")));
    waitUntil([this] { return !delays.pending().isEmpty(); });
    advance(16ms);
    EXPECT_TRUE(nodeOf(card->revokeButton()).state.disabled);
    delays.hold = false;
    delays.endAll();
    finish();
}

} // namespace
} // namespace qb
