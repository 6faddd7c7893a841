// The invites sheets over the lived mock world, driven through their widgets.
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_links.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_tile.h"
#include "features/invites/screens/invite_accept_card.h"
#include "features/invites/screens/invite_create_card.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "features/invites/screens/invite_link_card.h"
#include "features/invites/screens/invite_links_card.h"
#include "features/invites/screens/invites_home_card.h"
#include "invites_sheet_host.h"
#include "support/await_task.h"
#include "support/wait_until.h"

namespace qb {
namespace {

using namespace std::chrono_literals;

// Drives the invites sheets by clicks and checks what the user and the back end get from them:
// open sheets, toasts, shared or copied text, and requests sent. Answers come from the mock world,
// or from a scripted route where a test needs a failure or a fixed list. A test opens the flow,
// presses through it, and calls finish() before it reads results, because a press moves the clocks
// but does not wait for requests. Where a running state matters, the delays are held first and let
// go afterwards. This helper casts unchecked, so it must be given a KitText.
QString textOf(const QWidget* view)
{
    return static_cast<const KitText*>(view)->text();
}

class InvitesSheet : public InvitesSheetHost {
protected:
    // Moves both clocks 600 ms after the click, enough for a sheet to open over the last one; a
    // request it starts may still be under way afterwards.
    void press(QWidget* target)
    {
        input.click(target);
        advance(600ms);
    }
    // The invites the back end lists, as the list route answers them.
    void scriptList(const QList<PendingInvite>& invites)
    {
        JsonValue items = JsonValue::array();
        for (const PendingInvite& invite : invites)
            items.push_back(invite.toJson());
        JsonValue body = JsonValue::object();
        body["items"] = items;
        // The answer stays in place until removed, because the list is fetched again by each
        // finish(); a single answer would be used up and the world's own list would come back.
        script("GET", kInvites, 200, QByteArray::fromStdString(body.dump()), Times::untilRemoved);
    }
    // Creates one through the world and waits until the scope lists it.
    PendingInvite createdInWorld(std::optional<qint64> limit)
    {
        // The world makes the invite directly, so the scope knows nothing of it until finish()
        // refreshes.
        const PendingInvite invite = world().createInvite(std::nullopt, limit);
        finish();
        return invite;
    }
    // Goes the user's way, from home through the list to the card. Tiles carry the invite's id as
    // their object name; when none matches, the list stays on top and the result is null.
    InviteLinkCard* openOneInvite(const QString& id)
    {
        openSheet();
        press(top<InvitesHomeCard>()->listDoor());
        for (KitTile* tile : top<InviteLinksCard>()->tiles()) {
            if (tile->objectName() == id)
                press(tile);
        }
        return top<InviteLinkCard>();
    }
    // Needs an open dialog. The buttons are found by object name, "confirm" or "cancel", and not
    // by their label, which depends on the action and the language.
    void answerDialog(const char* button)
    {
        input.click(dialog()->findChild<KitButton*>(QString::fromLatin1(button)));
        advance(600ms);
    }
};

TEST_F(InvitesSheet, WithoutADoorOnlyTheHomeCardShowsAndTheCreateDoorLiesOverItUntilBack)
{
    openSheet();
    ASSERT_EQ(sheets().size(), 1);
    InvitesHomeCard* home = top<InvitesHomeCard>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->header()->title()->text(), "Invites");
    EXPECT_EQ(home->header()->back(), nullptr);
    // No invite exists yet, so there is no list to lead to.
    EXPECT_FALSE(home->listDoor()->isVisible());
    // Closes the whole flow and not just the top sheet, so the next opening starts from none.
    completeSheetFlow(shell);
    advance(600ms);
    ASSERT_TRUE(sheets().isEmpty());

    openSheet(InviteDoor::create);
    // Opening at a door still lays the home sheet underneath; that is why back from the create
    // card leads there.
    ASSERT_EQ(sheets().size(), 2);
    EXPECT_NE(sheets().first()->findChild<InvitesHomeCard*>(), nullptr);
    InviteCreateCard* create = top<InviteCreateCard>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->header()->title()->text(), "Invite a friend");
    press(create->header()->back());
    ASSERT_EQ(sheets().size(), 1);
    // The create sheet's way out ends before anything is pressed on the home card.
    advance(1000ms);
    EXPECT_NE(top<InvitesHomeCard>(), nullptr);

    press(top<InvitesHomeCard>()->acceptDoor());
    ASSERT_NE(top<InviteAcceptCard>(), nullptr);
    EXPECT_EQ(top<InviteAcceptCard>()->header()->title()->text(), "I was invited");
}

TEST_F(InvitesSheet, TheListDoorAppearsWhenTheOpeningRefreshBringsTheFirstInvite)
{
    // Made behind the scope's back and before the sheet opens, so only a refresh can bring it.
    world().createInvite(std::nullopt, 3);
    openSheet();
    InvitesHomeCard* home = top<InvitesHomeCard>();
    // The card was fetched before this refresh and is not fetched again: the same card has to show
    // the door once the state changes.
    finish();
    ASSERT_TRUE(home->listDoor()->isVisible());
    EXPECT_EQ(static_cast<KitText*>(home->listDoor()->item()->title())->text(), "Invites · 1");
}

TEST_F(InvitesSheet, CreatingSendsTheDialsLimitAndSharesTheLinkOnceEverySheetClosed)
{
    // The body is compared byte for byte: an untouched dial sends its starting limit, 1, while no
    // limit leaves the field out altogether instead of sending null.
    struct Case {
        const char* what;
        bool noLimit;
        QByteArray body;
    };
    for (const Case& c : {Case{"untouched", false, R"({"usageLimit":1})"}, Case{"no limit", true, "{}"}}) {
        SCOPED_TRACE(c.what);
        openSheet(InviteDoor::create);
        InviteCreateCard* card = top<InviteCreateCard>();
        ASSERT_NE(card, nullptr);
        if (c.noLimit) {
            // A tap one item to the left of the middle: the no-limit item.
            InviteLimitDial* dial = card->dial();
            input.click(input.pointOf(dial, QPoint(dial->width() / 2 - InviteLimitDial::itemExtent, 10)));
            advance(300ms);
            EXPECT_EQ(card->limit(), std::nullopt);
        }
        // Starts at -1 so that a share that never happened cannot pass for the expected 0 open
        // sheets.
        qsizetype openWhenShared = -1;
        shares.onShareText = [this, &openWhenShared](const QString&) { openWhenShared = sheets().size(); };
        // The recorder keeps its texts through both cases, so the count is compared with the one
        // before: 0 to 1 in the first, 1 to 2 in the second.
        const qsizetype sharedBefore = shares.texts().size();
        press(card->createButton());
        finish();
        EXPECT_EQ(lastBodySentTo("POST", kInvites), c.body);
        ASSERT_EQ(shares.texts().size(), sharedBefore + 1);
        // The newest invite stands last in the state's list, so its link is the one just shared.
        EXPECT_EQ(shares.texts().last(), state().invites.last().link);
        EXPECT_EQ(openWhenShared, 0);
        EXPECT_TRUE(sheets().isEmpty());
        EXPECT_TRUE(haptics.performed.contains(HapticFeedback::lightImpact));
        // The callback holds a reference to a variable of this round and must be gone before the
        // round ends.
        shares.onShareText = {};
    }
}

TEST_F(InvitesSheet, ACreateThatFailsShowsItsToastAndKeepsTheCardAndItsLimit)
{
    script("POST", kInvites, 422, R"({"type":"about:blank","status":422,"code":"BAD","detail":"no"})");
    openSheet(InviteDoor::create);
    InviteCreateCard* card = top<InviteCreateCard>();
    press(card->createButton());
    finish();
    EXPECT_EQ(toasts(), QStringList({destructive("Failed to create the invite")}));
    // The same card object, not a new one in its place, so what the user had set is still there.
    EXPECT_EQ(top<InviteCreateCard>(), card);
    EXPECT_EQ(card->limit(), 1);
    EXPECT_TRUE(shares.texts().isEmpty());
}

TEST_F(InvitesSheet, PressingCreateOrAcceptTwiceSendsOneRequest)
{
    // With the delays held, the first create cannot end before the later presses arrive.
    delays.hold = true;
    openSheet(InviteDoor::create);
    InviteCreateCard* create = top<InviteCreateCard>();
    input.click(create->createButton());
    input.click(create->createButton());
    // The button is still enabled until the state says a create runs: the card's own flag holds it.
    create->createButton()->activate();
    delays.hold = false;
    delays.endAll();
    finish();
    EXPECT_EQ(sentTo("POST", kInvites), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("quillbay://i/abc-1"));
    delays.hold = true;
    openSheet(InviteDoor::accept);
    InviteAcceptCard* accept = top<InviteAcceptCard>();
    // activate() is called directly, twice with no time passing between, so the card has to turn
    // the second call away by itself.
    accept->pasteButton()->activate();
    accept->pasteButton()->activate();
    delays.hold = false;
    delays.endAll();
    finish();
    EXPECT_EQ(sentTo("POST", kInvites + "/accept"), 1);
}

TEST_F(InvitesSheet, AcceptingReadsTheClipboard)
{
    struct Case {
        QString clipboard;
        bool accepted;
    };
    // Both link forms give the token abc-1, whatever comes before it; plain text and an empty
    // clipboard give none, and then no request is sent.
    for (const Case& c : {Case{"quillbay://i/abc-1", true}, Case{"https://any.example/invite/abc-1", true},
                          Case{"hello there", false}, Case{"", false}}) {
        SCOPED_TRACE(c.clipboard.toStdString());
        // Both counts run on through the cases: the calls go 0, 1, 2 over the accepted ones and
        // must then stay at 2 for the two refused.
        const int acceptedBefore = acceptedCalls;
        const int sentBefore = sentTo("POST", kInvites + "/accept");
        QGuiApplication::clipboard()->setText(c.clipboard);
        openSheet(InviteDoor::accept);
        press(top<InviteAcceptCard>()->pasteButton());
        finish();
        if (c.accepted) {
            EXPECT_EQ(lastBodySentTo("POST", kInvites + "/accept"), R"({"token":"abc-1"})");
            EXPECT_EQ(acceptedCalls, acceptedBefore + 1);
            EXPECT_TRUE(sheets().isEmpty());
            EXPECT_EQ(toasts().last(), plain("Invite accepted"));
        } else {
            EXPECT_EQ(sentTo("POST", kInvites + "/accept"), sentBefore);
            EXPECT_EQ(acceptedCalls, acceptedBefore);
            EXPECT_NE(top<InviteAcceptCard>(), nullptr);
            EXPECT_EQ(toasts().last(), plain("No invite in the clipboard"));
            // A refused clipboard leaves the sheets open; without this the next case would open
            // its flow on top of them.
            completeSheetFlow(shell);
            advance(600ms);
        }
    }
}

TEST_F(InvitesSheet, AFailedAcceptanceShowsTheErrorToastAndKeepsTheCard)
{
    script("POST", kInvites + "/accept", 409, R"({"type":"about:blank","status":409,"code":"CONFLICT","detail":"x"})");
    QGuiApplication::clipboard()->setText(QStringLiteral("quillbay://i/abc-1"));
    openSheet(InviteDoor::accept);
    press(top<InviteAcceptCard>()->pasteButton());
    finish();
    EXPECT_EQ(toasts(), QStringList({destructive("Failed to accept the invite")}));
    EXPECT_NE(top<InviteAcceptCard>(), nullptr);
    // The callback given to openInvitesSheet() runs on success alone.
    EXPECT_EQ(acceptedCalls, 0);
}

// One row of the list and the subtitle it must show when the app speaks this language. Rows of
// both languages are listed together, and each is checked in its own language's round.
struct Subtitled {
    QLocale::Language language;
    std::optional<qint64> limit;
    qint64 used;
    QString subtitle;
};

TEST_F(InvitesSheet, TheListTellsHowOftenEachInviteWasUsedInBothLanguages)
{
    // The counts are picked for their plural forms. In Russian 1 and 21 share a form, 2 has
    // another and 5 a third, while English treats 21 like 2. Zero without a limit has its own
    // wording in Russian but not in English.
    const QList<Subtitled> cases = {
        {QLocale::English, 5, 0, "0 of 5 uses"},
        {QLocale::Russian, 5, 0, "0 из 5"},
        {QLocale::English, std::nullopt, 0, "0 uses, no limit"},
        {QLocale::English, std::nullopt, 1, "1 use, no limit"},
        {QLocale::English, std::nullopt, 2, "2 uses, no limit"},
        {QLocale::English, std::nullopt, 5, "5 uses, no limit"},
        {QLocale::English, std::nullopt, 21, "21 uses, no limit"},
        {QLocale::Russian, std::nullopt, 0, "Не использована, без лимита"},
        {QLocale::Russian, std::nullopt, 1, "1 использование, без лимита"},
        {QLocale::Russian, std::nullopt, 2, "2 использования, без лимита"},
        {QLocale::Russian, std::nullopt, 5, "5 использований, без лимита"},
        {QLocale::Russian, std::nullopt, 21, "21 использование, без лимита"},
    };
    QList<PendingInvite> listed;
    // The index serves as id, and the tiles keep the order of the answer, so tile i belongs to
    // cases[i].
    for (qsizetype i = 0; i < cases.size(); ++i)
        listed.append(PendingInvite{.id = QString::number(i),
                                    .link = QStringLiteral("quillbay://i/t") + QString::number(i),
                                    .usageLimit = cases[i].limit,
                                    .used = cases[i].used});
    // One carries a letter, which only the creation's answer does in the lived world.
    PendingInvite carrying = world().createInvite(
        QStringLiteral("для Миши"), 2, MockLinks::url(u"SPOTIFY", MediaKind::track, MockCatalog::trackAt(1).id));
    ASSERT_TRUE(carrying.letter.has_value());
    // Appended after the twelve rows, so it is the last of thirteen tiles and shifts none of the
    // indices.
    listed.append(carrying);
    scriptList(listed);

    for (const QLocale::Language language : {QLocale::English, QLocale::Russian}) {
        speak(language);
        openSheet();
        // The refresh has to end before the press below: the list door is hidden until the state
        // holds an invite.
        finish();
        press(top<InvitesHomeCard>()->listDoor());
        InviteLinksCard* list = top<InviteLinksCard>();
        ASSERT_EQ(list->tiles().size(), listed.size());
        for (qsizetype i = 0; i < cases.size(); ++i) {
            // The tile is there but speaks the other language now, so its expected subtitle does
            // not apply.
            if (cases[i].language != language)
                continue;
            SCOPED_TRACE(cases[i].subtitle.toStdString());
            const KitItem* item = list->tiles()[i]->item();
            EXPECT_EQ(textOf(item->subtitle()), cases[i].subtitle);
            EXPECT_EQ(textOf(item->title()), language == QLocale::English ? "Invite" : "Приглашение");
            EXPECT_EQ(static_cast<const KitIcon*>(item->prefix())->glyph(), char32_t(0xE106));
        }
        // An invite with a letter shows the letter's text as its title in either language, has a
        // different icon, and tells of its track in the subtitle, which is why only the start of
        // that is compared.
        const KitItem* letter = list->tiles().last()->item();
        EXPECT_EQ(textOf(letter->title()), "для Миши");
        EXPECT_EQ(static_cast<const KitIcon*>(letter->prefix())->glyph(), char32_t(0xE122));
        EXPECT_TRUE(
            textOf(letter->subtitle())
                .startsWith(language == QLocale::English ? QStringLiteral("Carries ") : QStringLiteral("С треком ")));
        // The next round opens a new flow after the language has changed.
        completeSheetFlow(shell);
        advance(600ms);
    }
}

TEST_F(InvitesSheet, TheLinkBoxCopiesTheLinkAndTheCardShowsTheLimit)
{
    const PendingInvite invite = createdInWorld(5);
    InviteLinkCard* card = openOneInvite(invite.id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->header()->title()->text(), "Invite");
    EXPECT_EQ(card->limitText()->text(), "5 people");
    // The invite was made without a letter, so there is no track to show.
    EXPECT_FALSE(card->mediaLine()->isVisible());
    press(card->linkBox());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), invite.link);
    EXPECT_EQ(toasts(), QStringList({plain("Invite copied")}));
    press(card->shareButton());
    // Sharing hands over the bare link, the same text that the box copies.
    EXPECT_EQ(shares.texts(), QStringList({invite.link}));
}

TEST_F(InvitesSheet, RevokingAsksFirstAndPopsOnlyTheInvitesCard)
{
    const PendingInvite invite = createdInWorld(std::nullopt);
    InviteLinkCard* card = openOneInvite(invite.id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->limitText()->text(), "No limit");

    // Cancel, then the barrier: nothing happens.
    press(card->revokeButton());
    ASSERT_NE(dialog(), nullptr);
    answerDialog("cancel");
    press(card->revokeButton());
    // A point in the corner of the host lies outside the dialog, so the click lands on the
    // barrier.
    input.click(QPoint(4, 4));
    advance(600ms);
    // Ends what might be under way, so that a delete sent by mistake would be counted below.
    finish();
    EXPECT_EQ(sentTo("DELETE", kInvites + "/" + invite.id), 0);
    EXPECT_EQ(top<InviteLinkCard>(), card);

    // A failure keeps the card.
    script("DELETE", kInvites + "/" + invite.id, 409, R"({"type":"about:blank","status":409,"code":"X","detail":"x"})");
    press(card->revokeButton());
    answerDialog("confirm");
    finish();
    EXPECT_EQ(toasts().last(), destructive("Failed to revoke the invite"));
    // The failed revoke leaves the very same card on top, with its button enabled again for
    // another try.
    EXPECT_EQ(top<InviteLinkCard>(), card);
    EXPECT_TRUE(card->revokeButton()->isEnabled());

    // The button is disabled while the revoke runs; success pops this card alone.
    delays.hold = true;
    press(card->revokeButton());
    answerDialog("confirm");
    // The delete counts as running once its delay is pending; checked earlier, the button might
    // not have been disabled yet.
    waitUntil([this] { return !delays.pending().isEmpty(); });
    advance(100ms);
    EXPECT_FALSE(card->revokeButton()->isEnabled());
    delays.hold = false;
    delays.endAll();
    finish();
    // Home and list stay; the list card, showing the same state, has lost its only tile.
    ASSERT_EQ(sheets().size(), 2);
    EXPECT_NE(top<InviteLinksCard>(), nullptr);
    EXPECT_TRUE(top<InviteLinksCard>()->tiles().isEmpty());
}

TEST_F(InvitesSheet, ACardKeepsShowingItsInviteAfterItLeftTheList)
{
    const PendingInvite invite = createdInWorld(5);
    InviteLinkCard* card = openOneInvite(invite.id);
    // Revoked in the world and not through the card, as from another device; the scope learns of
    // it with the refresh in finish().
    world().revokeInvite(invite.id);
    finish();
    EXPECT_TRUE(state().invites.isEmpty());
    // The state no longer has the invite, so the card has to answer from what it kept, including
    // the limit of 5.
    EXPECT_EQ(card->invite().id, invite.id);
    EXPECT_EQ(card->limitText()->text(), "5 people");
}

} // namespace
} // namespace qb
