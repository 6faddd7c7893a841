// The blocked people page in the shell over the mock back end: the live list, Unblock with its
// failures, the states that fill the page without a list, and leaving while the list is on its way.
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_phase_view.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "features/mail/scope/mail_scope.h"
#include "features/profile/screens/blocked/blocked_content.h"
#include "features/profile/screens/settings_group.h"
#include "profile_pages_shell.h"
#include "support/await_task.h"
#include "support/flush_deletes.h"
#include "support/http/problem_answer.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString kBlocks = QStringLiteral("/api/mail/v1/blocks");

class BlockedPage : public ProfilePagesShell {
protected:
    BlockedContent& openBlocked() { return openPage<BlockedContent>(Routes::profileBlocked); }

    // An error was logged that begins so.
    bool logged(const QString& start) const
    {
        const QStringList lines = log.lines(LogLevel::error);
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
    }
    static QString blockPath(const QString& id) { return kBlocks + QLatin1Char('/') + id; }
    static QString textOf(QWidget* view)
    {
        auto* text = qobject_cast<KitText*>(view);
        return text ? text->text() : QString();
    }
    // Each row as shown: the avatar's initial, the title and the subtitle.
    static QList<QStringList> rowsOf(const BlockedContent& page)
    {
        QList<QStringList> rows;
        if (!page.list())
            return rows;
        for (KitTile* tile : page.list()->tiles()->findChildren<KitTile*>(Qt::FindDirectChildrenOnly)) {
            KitItem* item = tile->item();
            auto* avatar = qobject_cast<UserAvatar*>(item->prefix());
            rows.append(
                {avatar ? avatar->avatar()->initials() : QString(), textOf(item->title()), textOf(item->subtitle())});
        }
        return rows;
    }
};

TEST_F(BlockedPage, UnblockEmptiesThePageOnceAndTheFriendIsBackInTheMailBook)
{
    const BlockedUser friend7 = world().blocks().value(0);
    BlockedContent& page = openBlocked();
    ASSERT_EQ(page.blocks()->size(), 1);
    EXPECT_EQ(page.blocks()->first().id, friend7.id);
    const QList<QStringList> shown{{friend7.name.left(1).toUpper(), friend7.name, QLatin1Char('@') + friend7.username}};
    EXPECT_EQ(rowsOf(page), shown);
    const auto inBook = [&] {
        const QList<Correspondent>& friends = MailScope::stateOf(shell).friends;
        return std::any_of(friends.begin(), friends.end(),
                           [&](const Correspondent& entry) { return entry.id == friend7.id; });
    };
    EXPECT_FALSE(inBook());

    // The button gives way while the request runs: neither a second press nor a third sends again.
    delays.hold = true;
    KitButton* unblock = page.unblockButton(friend7.id);
    input.click(unblock);
    input.click(unblock);
    waitForHeld();
    EXPECT_FALSE(unblock->isEnabled());
    input.click(unblock);
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_EQ(sentTo("DELETE", blockPath(friend7.id)), 1);
    EXPECT_EQ(page.list(), nullptr);
    EXPECT_EQ(page.filling().phase(), StatePhase::empty);
    EXPECT_TRUE(page.filling().isVisible());

    awaitTask(MailScope::controllerOf(shell).refresh());
    step();
    EXPECT_TRUE(inBook());
}

// Keyboard only: Unblock on a row leaves the focus on the row that takes its place, and on the empty
// state's text once none is left.
TEST_F(BlockedPage, TheFocusGoesOnToTheNextRowOrTheEmptyState)
{
    openProfileTab();
    world().block(world().correspondents().friends.value(0).id);
    press(door(Routes::profileBlocked));
    settle();
    BlockedContent& page = *shell->findChild<BlockedContent*>();
    ASSERT_EQ(page.blocks()->size(), 2);
    const QList<BlockedUser> blocked = *page.blocks();
    const struct {
        const char* action;
        QString unblocked;
        std::function<QWidget*()> lands;
    } rows[] = {
        {"the first of two rows", blocked.at(0).id, [&] { return page.unblockButton(blocked.at(1).id); }},
        {"the last row", blocked.at(1).id,
         [&] { return static_cast<QWidget*>(qobject_cast<EmptyState*>(page.filling().child())->titleLabel()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        KitButton* unblock = page.unblockButton(row.unblocked);
        ASSERT_TRUE(unblock);
        unblock->setFocus(Qt::TabFocusReason);
        QTest::keyClick(unblock, Qt::Key_Return);
        step();
        host.time().advance(500ms);
        EXPECT_EQ(QApplication::focusWidget(), row.lands());
    }
}

TEST_F(BlockedPage, AFailedUnblockKeepsTheRowAndEnablesItsButtonAgain)
{
    const BlockedUser friend7 = world().blocks().value(0);
    BlockedContent& page = openBlocked();
    script("DELETE", blockPath(friend7.id), 403, problem(403, "FORBIDDEN"));
    press(page.unblockButton(friend7.id));
    EXPECT_EQ(toasts(), QStringList{destructiveToast(QStringLiteral("Couldn't unblock"))});
    ASSERT_NE(page.unblockButton(friend7.id), nullptr);
    EXPECT_TRUE(page.unblockButton(friend7.id)->isEnabled());
    EXPECT_FALSE(page.removing(friend7.id));
    EXPECT_EQ(page.blocks()->size(), 1);
    EXPECT_TRUE(world().isBlocked(friend7.id));
}

TEST_F(BlockedPage, ALoadErrorShowsTheErrorStateAndRetryReadsAgain)
{
    script("GET", kBlocks, 404, problem(404, "NOT_FOUND"));
    BlockedContent& page = openBlocked();
    ASSERT_EQ(page.filling().phase(), StatePhase::failure);
    auto* error = qobject_cast<ErrorState*>(page.filling().child());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->accessibleText(), "Couldn't load the list");
    EXPECT_TRUE(logged(QStringLiteral("[Blocked] Failed to load blocks: ")));

    press(error->findChild<StateAction*>());
    EXPECT_EQ(sentTo("GET", kBlocks), 2);
    ASSERT_TRUE(page.blocks());
    EXPECT_EQ(page.blocks()->size(), 1);
    EXPECT_NE(page.list(), nullptr);
    EXPECT_FALSE(page.filling().isVisible());
}

TEST_F(BlockedPage, ThePageRelabelsInTheLanguageInForce)
{
    script("GET", kBlocks, 404, problem(404, "NOT_FOUND"));
    BlockedContent& page = openBlocked();
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    step();
    auto* error = qobject_cast<ErrorState*>(page.filling().child());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->accessibleText(), QStringLiteral("Не удалось загрузить список"));
    press(error->findChild<StateAction*>());
    const BlockedUser friend7 = world().blocks().value(0);
    ASSERT_NE(page.unblockButton(friend7.id), nullptr);
    EXPECT_EQ(page.unblockButton(friend7.id)->accessibleText(), QStringLiteral("Разблокировать"));
    // Each row's button says whom it unblocks.
    EXPECT_EQ(page.unblockButton(friend7.id)->accessibleName(), QStringLiteral("Разблокировать ") + friend7.name);
}

TEST_F(BlockedPage, AnErrorAfterAListKeepsTheList)
{
    openBlocked();
    profileSpace().reset();
    step();
    // The second visit reads the stored list first; the network then fails.
    script("GET", kBlocks, 404, problem(404, "NOT_FOUND"));
    press(door(Routes::profileBlocked));
    step();
    auto* page = shell->findChild<BlockedContent*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sentTo("GET", kBlocks), 2);
    EXPECT_TRUE(logged(QStringLiteral("[Blocked] Failed to load blocks: ")));
    ASSERT_TRUE(page->blocks());
    EXPECT_EQ(page->blocks()->size(), 1);
    EXPECT_NE(page->list(), nullptr);
}

TEST_F(BlockedPage, RowsNameThePersonInPlainTextWithTheFirstGraphemeAsInitial)
{
    script("GET", kBlocks, 200,
           QStringLiteral(R"({"items":[
        {"id":"u1","username":"ann","name":"<b>Ann</b>","blockedAt":"2026-01-01T00:00:00Z"},
        {"id":"u2","username":"zed","name":"","blockedAt":"2026-01-01T00:00:00Z"},
        {"id":"u3","username":"","name":"","blockedAt":"2026-01-01T00:00:00Z"},
        {"id":"u4","username":"kim","name":"\ud83d\udc69\u200d\ud83c\udfa4 kim","blockedAt":"2026-01-01T00:00:00Z"},
        {"id":"u5","username":"emile","name":"émile","blockedAt":"2026-01-01T00:00:00Z"}]})")
               .toUtf8(),
           Times::untilRemoved);
    const BlockedContent& page = openBlocked();
    const QString singer = QStringLiteral("\U0001F469\u200D\U0001F3A4");
    EXPECT_EQ(rowsOf(page), (QList<QStringList>{
                                {QStringLiteral("<"), QStringLiteral("<b>Ann</b>"), QStringLiteral("@ann")},
                                {QStringLiteral("Z"), QStringLiteral("zed"), QString()},
                                {QStringLiteral("?"), QString(), QString()},
                                {singer, singer + QStringLiteral(" kim"), QStringLiteral("@kim")},
                                {QStringLiteral("É"), QStringLiteral("émile"), QStringLiteral("@emile")},
                            }));
}

TEST_F(BlockedPage, LeavingWhileTheListIsOnItsWayEndsTheReadQuietly)
{
    openProfileTab();
    delays.hold = true;
    input.click(door(Routes::profileBlocked));
    host.time().advance(500ms);
    QPointer<BlockedContent> page = shell->findChild<BlockedContent*>();
    ASSERT_NE(page, nullptr);
    waitForHeld();

    profileSpace().reset();
    host.time().advance(500ms);
    flushDeletes();
    EXPECT_EQ(page, nullptr);
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_FALSE(logged(QStringLiteral("[Blocked]")));
}

TEST_F(BlockedPage, LeavingWhileAnUnblockRunsEndsItQuietly)
{
    const BlockedUser friend7 = world().blocks().value(0);
    QPointer<BlockedContent> page = &openBlocked();
    delays.hold = true;
    input.click(page->unblockButton(friend7.id));
    waitForHeld();
    profileSpace().reset();
    host.time().advance(500ms);
    flushDeletes();
    ASSERT_EQ(page, nullptr);
    delays.hold = false;
    delays.endAll();
    step();
    EXPECT_EQ(sentTo("DELETE", blockPath(friend7.id)), 1);
    EXPECT_FALSE(world().isBlocked(friend7.id));
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
} // namespace qb
