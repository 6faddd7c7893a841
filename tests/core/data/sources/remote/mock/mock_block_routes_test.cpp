// The block list routes, through the application's chain and the REST client.
#include "core/data/models/blocked_user.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/errors/api_error.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondents_response.h"
#include "last_watched.h"
#include "support/await_task.h"
#include "support/ids_of.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

class BlockRoutes : public MockStack {
protected:
    QString friendNo(int position) const
    {
        return MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(position - 1).id;
    }
    QStringList bookIds() { return idsOf(awaitTask(lastWatched(api.watchCorrespondents(true))).friends); }
};

TEST_F(BlockRoutes, ValidatesBeforeLookingUpAndAnswersAsTheContractSays)
{
    const QString blocks = QStringLiteral("/api/mail/v1/blocks");
    const QString invalid = QStringLiteral("VALIDATION_ERROR");
    const QByteArray friendBody = QStringLiteral(R"({"userId": "%1"})").arg(friendNo(1)).toUtf8();
    expectAnswers({
        {"GET", blocks, {}, 200},
        {"POST", blocks, {}, 422, invalid, "userId is required"},
        {"POST", blocks, R"({"userId": ""})", 422, invalid, "userId is required"},
        {"POST", blocks, R"({"userId": 7})", 422, invalid, "Invalid type of key \"userId\" — int, expected String"},
        {"POST", blocks, R"({"userId": "me"})", 422, invalid, "You cannot block yourself"},
        {"POST", blocks, R"({"userId": "user-nobody"})", 404, "NOT_FOUND", "User not found"},
        // Someone who deleted the account is in old letters, but no longer a friend.
        {"POST", blocks, R"({"userId": "user-gone"})", 404, "NOT_FOUND", "User not found"},
        {"POST", blocks, friendBody, 201},
        {"POST", blocks, friendBody, 409, "CONFLICT", "User is already blocked"},
        {"DELETE", blocks + "/" + friendNo(1), {}, 204},
        {"DELETE", blocks + "/" + friendNo(1), {}, 404, "NOT_FOUND", "User is not blocked"},
        {"DELETE", blocks + "/user-nobody", {}, 404, "NOT_FOUND", "User is not blocked"},
    });
}

TEST_F(BlockRoutes, ABlockedFriendLeavesTheBookAndReturnsUnpinnedAfterUnblocking)
{
    const QString friendId = friendNo(2);
    awaitTask(api.setCorrespondentPinned(friendId, true));
    ASSERT_TRUE(bookIds().contains(friendId));

    const BlockedUser entry = awaitTask(api.blockUser(friendId));
    EXPECT_EQ(entry.id, friendId);
    EXPECT_EQ(entry.name, MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(1).name);
    EXPECT_EQ(entry.blockedAt, time.now().toLocal());
    EXPECT_FALSE(bookIds().contains(friendId));
    // Newest block first: the seeded block is older.
    EXPECT_EQ(idsOf(awaitTask(lastWatched(api.watchBlocks()))), (QStringList{friendId, friendNo(7)}));
    EXPECT_EQ(awaitTask(lastWatched(api.watchConversation(friendId, true))), QList<ConversationItem>{});
    try {
        awaitTask(api.blockUser(friendId));
        ADD_FAILURE() << "blocked twice";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.status, 409);
        EXPECT_EQ(error.code, ApiErrorCode::conflict);
    }

    awaitTask(api.unblockUser(friendId));
    const CorrespondentsResponse book = awaitTask(lastWatched(api.watchCorrespondents(true)));
    const auto row = std::find_if(book.friends.cbegin(), book.friends.cend(),
                                  [&](const Correspondent& c) { return c.id == friendId; });
    ASSERT_NE(row, book.friends.cend());
    EXPECT_FALSE(row->isPinned);
    EXPECT_EQ(idsOf(awaitTask(lastWatched(api.watchBlocks()))), QStringList{friendNo(7)});
    EXPECT_FALSE(awaitTask(lastWatched(api.watchConversation(friendId, true))).isEmpty());
}

} // namespace
} // namespace qb
