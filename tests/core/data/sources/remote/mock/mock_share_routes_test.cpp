// The letter routes: sending, reactions and flags, checked before any letter is looked up.
#include "core/data/models/reaction.h"
#include "core/data/sources/remote/api_fixture.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "features/composer/models/previous_send.h"
#include "features/composer/models/send_result.h"
#include "features/library/models/library_share.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

class MockShareRoutes : public MockStack {
protected:
    JsonValue letter(const QString& method, const QString& path, const QByteArray& body = {})
    {
        const MockAnswer answer = raw(request(method, path, body));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json();
    }
};

TEST_F(MockShareRoutes, EachRouteValidatesInItsOrderBeforeLookingTheLetterUp)
{
    const QByteArray track = MockCatalog::trackAt(28).id.toUtf8();
    const auto send = [&](const char* rest) { return R"({"mediaId": ")" + track + "\", " + rest + "}"; };
    expectAnswers({
        {"POST", "/api/shares/v2", {}, 422, "VALIDATION_ERROR", "Missing body"},
        {"POST", "/api/shares/v2", "[1, 2]", 422, "VALIDATION_ERROR", "Missing body"},
        {"POST", "/api/shares/v2", R"({"toSelf": true, "recipientIds": ["me"]})", 422, "VALIDATION_ERROR",
         "Either mediaId or mediaUrl is required"},
        {"POST", "/api/shares/v2", send(R"("note": "nsfw")"), 422, "VALIDATION_ERROR",
         "At least one destination is required"},
        {"POST", "/api/shares/v2", send(R"("recipientIds": ["user-nobody", "me"])"), 422, "VALIDATION_ERROR",
         "Use toSelf to send to yourself"},
        {"POST", "/api/shares/v2", send(R"("recipientIds": ["user-nora", "user-nobody", "user-x"])"), 422,
         "VALIDATION_ERROR", "Recipient user-nobody is not your friend"},
        // Friend 7, whom the owner blocked.
        {"POST", "/api/shares/v2", send(R"("recipientIds": ["user-lena"])"), 422, "VALIDATION_ERROR",
         "Recipient user-lena is not your friend"},
        {"POST", "/api/shares/v2", send(R"("toSelf": true, "note": "an NSFW mix")"), 422, "CONTENT_REJECTED",
         "Text did not pass moderation"},
        {"POST", "/api/shares/v2", send(R"("recipientIds": "user-nora")"), 422},
        {"POST", "/api/shares/v2", R"({"mediaUrl": "https://open.spotify.com/album/xyz", "toNewPerson": true})", 201},

        {"PUT", "/api/shares/v2/lib-none/reaction", {}, 422, "VALIDATION_ERROR", "Unknown reaction"},
        {"PUT", "/api/shares/v2/lib-none/reaction", R"({"reaction": "Fire"})", 422, "VALIDATION_ERROR",
         "Unknown reaction"},
        {"PUT", "/api/shares/v2/lib-none/reaction", R"({"reaction": "fire", "message": "nsfw"})", 422,
         "CONTENT_REJECTED", "Text did not pass moderation"},
        {"PUT", "/api/shares/v2/lib-none/reaction", R"({"reaction": "fire"})", 404, "NOT_FOUND", "Share not found"},
        {"DELETE", "/api/shares/v2/lib-none/reaction", {}, 404, "NOT_FOUND", "Share not found"},

        {"PATCH", "/api/shares/v2/lib-none", "{}", 422, "VALIDATION_ERROR",
         "At least one of archived / listened is required"},
        {"PATCH", "/api/shares/v2/lib-none", R"({"archived": null})", 422, "VALIDATION_ERROR",
         "At least one of archived / listened is required"},
        {"PATCH", "/api/shares/v2/lib-none", R"({"archived": "true"})", 422},
        {"PATCH", "/api/shares/v2/lib-none", R"({"listened": true})", 404, "NOT_FOUND", "Share not found"},
    });
}

TEST_F(MockShareRoutes, AReactionIsReplacedWholeAndTheFlagsGoBothWays)
{
    // In the moderated world this letter's reaction message was removed.
    awaitTask(scenario->restart(MockScenario::moderated));
    const QString path = QStringLiteral("/api/shares/v2/lib-011");
    const QList<LibraryShare> live = world().library();
    const auto marked =
        std::find_if(live.cbegin(), live.cend(), [](const LibraryShare& share) { return share.id == "lib-011"; });
    ASSERT_NE(marked, live.cend());
    ASSERT_TRUE(marked->reactionMessageRemoved);

    JsonValue share = letter("PUT", path + "/reaction", R"({"reaction": "good", "message": "again"})");
    EXPECT_EQ(share.at("reaction"), "good");
    EXPECT_EQ(share.at("reactionMessage"), "again");
    EXPECT_FALSE(share.contains("reactionMessageRemoved"));

    share = letter("PUT", path + "/reaction", R"({"reaction": "fire"})");
    EXPECT_EQ(share.at("reaction"), "fire");
    EXPECT_FALSE(share.contains("reactionMessage"));

    share = letter("DELETE", path + "/reaction");
    EXPECT_FALSE(share.contains("reaction"));
    EXPECT_FALSE(share.contains("reactedAt"));
    EXPECT_EQ(share.at("listened"), true);

    share = letter("PATCH", path, R"({"listened": false, "archived": true})");
    EXPECT_EQ(share.at("listened"), false);
    EXPECT_EQ(share.at("archived"), true);
    share = letter("PATCH", path, R"({"archived": false})");
    EXPECT_FALSE(share.contains("archived"));
}

TEST_F(MockShareRoutes, TheRequestExamplesAreAnsweredWithTheirDocumentedStatus)
{
    for (const MockRoute& route : MockBackend::buildRoutes()) {
        if (!route.path.startsWith(u"/shares/") || !route.requestExample)
            continue;
        const QString path =
            QStringLiteral("/api") + QString(route.path).replace(QStringLiteral("{id}"), QStringLiteral("lib-001"));
        EXPECT_EQ(raw(request(route.method, path, QByteArray::fromStdString(route.requestExample->dump()))).status,
                  route.status)
            << route.method.toStdString() << ' ' << route.path.toStdString();
    }
}

TEST_F(MockShareRoutes, ALetterToSelfAndToAFriendShowsInTheLibraryAndTheSendHistory)
{
    const QString mediaId = MockCatalog::trackAt(28).id;
    const SendResult sent = awaitTask(api.sendShares({.mediaId = mediaId,
                                                      .recipientIds = {QStringLiteral("user-theo")},
                                                      .toSelf = true,
                                                      .vibe = Vibe::joy,
                                                      .note = QStringLiteral("for the road")}));
    EXPECT_EQ(sent.shareIds, (QList<QString>{"lib-composed-1", "sent-composed-2"}));
    EXPECT_EQ(sent.invite, std::nullopt);

    const QList<LibraryShare> library = awaitTask(collect(api.watchLibrary(false, true))).events.last();
    ASSERT_FALSE(library.isEmpty());
    const LibraryShare& own = library.first();
    EXPECT_EQ(own.id, "lib-composed-1");
    EXPECT_EQ(own.from.id, "me");
    EXPECT_EQ(own.media.id(), mediaId);
    EXPECT_EQ(own.note, "for the road");
    EXPECT_EQ(own.vibe, Vibe::joy);

    const QList<PreviousSend> history = awaitTask(collect(api.watchMediaSends(mediaId))).events.last();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().recipient.id, "user-theo");
    EXPECT_EQ(history.first().sentAt.micros, time.now().micros);
}

TEST_F(MockShareRoutes, AReactionUnderAZeroHourHoldComesBackArchived)
{
    EXPECT_EQ(awaitTask(api.updateProfile({.libraryAutoArchiveAfterHours = qint64(0)})), std::nullopt);
    const LibraryShare reacted = awaitTask(api.reactToShare(QStringLiteral("lib-001"), Reaction::fire));
    EXPECT_TRUE(reacted.archived);
    EXPECT_EQ(reacted.reaction, Reaction::fire);

    const QList<LibraryShare> archive = awaitTask(collect(api.watchLibrary(true, true))).events.last();
    EXPECT_TRUE(
        std::any_of(archive.cbegin(), archive.cend(), [](const LibraryShare& share) { return share.id == "lib-001"; }));
}

} // namespace
} // namespace qb
