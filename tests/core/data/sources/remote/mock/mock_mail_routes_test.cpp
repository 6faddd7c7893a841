// The mail book and conversation routes, through the application's chain and the REST client.
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_mail_routes.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "features/composer/models/send_result.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondents_response.h"
#include "last_watched.h"
#include "support/await_task.h"
#include "support/ids_of.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

class MailRoutes : public MockStack {
protected:
    QString friendNo(int position) const
    {
        return MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(position - 1).id;
    }
    static Correspondent rowOf(const CorrespondentsResponse& book, const QString& id)
    {
        const auto row = std::find_if(book.friends.cbegin(), book.friends.cend(),
                                      [&](const Correspondent& c) { return c.id == id; });
        if (row == book.friends.cend())
            throw std::out_of_range("no row " + id.toStdString());
        return *row;
    }
    JsonValue get(const QString& path) { return raw(request("GET", "/api/mail/v2/correspondents" + path)).json(); }
};

TEST_F(MailRoutes, ValidatesBeforeLookingUpAndAnswersAsTheContractSays)
{
    const QString book = QStringLiteral("/api/mail/v2/correspondents");
    const QString invalid = QStringLiteral("VALIDATION_ERROR");
    expectAnswers({
        {"GET", book, {}, 200},
        {"PATCH", book + "/me", "{}", 422, invalid, "pinned is required"},
        {"PATCH", book + "/user-nobody", R"({"pinned": null})", 422, invalid, "pinned is required"},
        {"PATCH", book + "/me", R"({"pinned": false})", 422, invalid, "Self correspondent is always pinned"},
        {"PATCH", book + "/user-nobody", R"({"pinned": true})", 404, "NOT_FOUND", "Correspondent not found"},
        {"PATCH", book + "/" + friendNo(1), R"({"pinned": "yes"})", 422, invalid,
         "Invalid type of key \"pinned\" — String, expected bool"},
        {"PATCH", book + "/" + friendNo(1), R"({"pinned": true})", 200},
        // A blocked friend can still be pinned; the book just does not show them.
        {"PATCH", book + "/" + friendNo(7), R"({"pinned": false})", 200},
        {"GET", book + "/user-nobody/shares", {}, 200},
        {"GET", book + "/me/shares", {}, 200},
    });
}

TEST_F(MailRoutes, TheBookLeadsWithTheSelfRowAndABlockedFriendIsNowhere)
{
    const JsonValue book = get({});
    EXPECT_EQ(book.at("items").at(0).at("isSelf"), true);
    const QStringList ids = idsOf(book);
    EXPECT_EQ(ids.first(), "me");
    EXPECT_EQ(ids.size(), 10); // the owner and nine of the ten friends
    EXPECT_FALSE(ids.contains(friendNo(7)));

    EXPECT_EQ(idsOf(get("/" + friendNo(7) + "/shares")), QStringList{});
    EXPECT_EQ(idsOf(get("/user-nobody/shares")), QStringList{});
    QStringList conversation;
    for (const ConversationItem& item : world().conversation(friendNo(2)))
        conversation.append(item.id);
    EXPECT_EQ(idsOf(get("/" + friendNo(2) + "/shares")), conversation);

    const JsonValue pinned =
        raw(request("PATCH", "/api/mail/v2/correspondents/" + friendNo(3), R"({"pinned": true})")).json();
    EXPECT_EQ(pinned.at("id"), friendNo(3).toStdString());
    EXPECT_EQ(pinned.at("isPinned"), true);
}

TEST_F(MailRoutes, AConversationShowsTheLettersSentToAFriendAndToOneself)
{
    const Correspondent before = rowOf(awaitTask(lastWatched(api.watchCorrespondents(true))), friendNo(2));
    const SendResult sent = world().sendFromComposer({.mediaId = MockCatalog::trackAt(3).id,
                                                      .recipientIds = {friendNo(2)},
                                                      .toSelf = true,
                                                      .note = QStringLiteral("For the drive home.")});
    ASSERT_EQ(sent.shareIds.size(), 2);

    const QList<ConversationItem> withFriend = awaitTask(lastWatched(api.watchConversation(friendNo(2), true)));
    ASSERT_FALSE(withFriend.isEmpty());
    EXPECT_EQ(withFriend.first().id, sent.shareIds.at(1));
    EXPECT_EQ(withFriend.first().direction, ConversationDirection::sent);
    EXPECT_EQ(withFriend.first().note, "For the drive home.");
    EXPECT_EQ(withFriend.first().media.id(), MockCatalog::trackAt(3).id);

    const QList<ConversationItem> withSelf = awaitTask(lastWatched(api.watchConversation(QStringLiteral("me"), true)));
    ASSERT_FALSE(withSelf.isEmpty());
    EXPECT_EQ(withSelf.first().id, sent.shareIds.at(0));

    awaitTask(api.setCorrespondentPinned(friendNo(2), true));
    const Correspondent after = rowOf(awaitTask(lastWatched(api.watchCorrespondents(true))), friendNo(2));
    EXPECT_TRUE(after.isPinned);
    EXPECT_EQ(after.stats.sentCount, before.stats.sentCount + 1);
    EXPECT_EQ(after.waitingCount, before.waitingCount + 1);
}

TEST_F(MailRoutes, TheConversationExampleEndsWithARemovedReactionMessage)
{
    QList<MockRoute> routes = MockMailRoutes::build();
    const auto example = [&](const char* path) {
        const auto route =
            std::find_if(routes.begin(), routes.end(), [&](const MockRoute& r) { return r.path == path; });
        MockWorld fresh;
        return route->responseExample(fresh);
    };

    const JsonValue book = example("/mail/v2/correspondents");
    EXPECT_EQ(book.at("items").size(), 3u);
    EXPECT_EQ(book.at("items").at(0).at("isSelf"), true);
    EXPECT_EQ(example("/mail/v2/correspondents/{id}").at("isPinned"), true);

    const JsonValue conversation = example("/mail/v2/correspondents/{id}/shares");
    ASSERT_EQ(conversation.at("items").size(), 3u);
    EXPECT_EQ(idsOf(conversation).mid(0, 2), idsOf(get("/" + friendNo(2) + "/shares")).mid(0, 2));
    EXPECT_EQ(conversation.at("items").at(2).at("reactionMessageRemoved"), "spam");
}

} // namespace
} // namespace qb
