// The profile controller over the mock back end, signed in as the world's owner.
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/api_error.h"
#include "features/profile/models/update_profile_request.h"
#include "features/profile/state/profile_state_controller.h"
#include "support/borrowed.h"
#include "support/failure_of.h"
#include "support/http/settle.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

// Name, username and avatar changes all go out as a PATCH on this one path, so the tests tell them
// apart by their bodies.
const QString kProfilePath = QStringLiteral("/api/users/v1");
// A POST here asks for an upload slot. The answer names an uploadUrl that takes the bytes and an
// objectUrl that the profile is then pointed at.
const QString kSlotPath = QStringLiteral("/api/files/v1/avatars/upload-url");

// Starts each test with the mock world's owner loaded into a controller that shares the stack's
// API, and with an empty log. A test then makes a write and compares the requests the back end
// received, the state the controller holds and the lines it logged.
class ProfileFlows : public MockStack {
protected:
    void SetUp() override
    {
        MockStack::SetUp();
        // The scenario has to be in place before the world is asked for its owner. The choice is
        // read here and not in a constructor, where a virtual call would not reach a derived
        // fixture's override.
        useScenario(chosen());
        signedIn = world().me();
        controller->setProfile(signedIn);
        // Loading the profile logs a "Profile set" line of its own. Dropping it here means that
        // whatever profileSetLines finds later comes from the test itself.
        log.clear();
    }
    virtual MockScenario chosen() const { return MockScenario::lived; }

    // The bodies the back end was sent for `method` on `path`, in order.
    QList<QByteArray> bodiesTo(const QString& method, const QString& path) const
    {
        QList<QByteArray> bodies;
        for (const HttpRequest& sent : received()) {
            // Only the path is compared, so the host and the query of a request play no part.
            if (sent.method == method && sent.url.path() == path)
                bodies.append(sent.body);
        }
        return bodies;
    }
    // The one request sent with `method`.
    HttpRequest sentWith(const QString& method) const
    {
        const QList<HttpRequest> all = received();
        const auto found =
            std::find_if(all.cbegin(), all.cend(), [&](const HttpRequest& sent) { return sent.method == method; });
        // With no match this gives an empty request and no failure, so a missing request shows up
        // in the caller's checks of path and body. With several matches the first one sent wins.
        return found == all.cend() ? HttpRequest{} : *found;
    }
    QStringList profileSetLines() const { return log.lines(LogLevel::info).filter("Profile set"); }

    // The profile as it was before the test's writes. Expected states are built from it with
    // copyWith, so it must not be changed along the way.
    UserProfile signedIn;
    // Held by shared_ptr so that a test can let go of it while a write is still under way.
    std::shared_ptr<ProfileStateController> controller = makeController<ProfileStateController>(sharedApi());
};

class ModeratedProfileFlows : public ProfileFlows {
protected:
    MockScenario chosen() const override { return MockScenario::moderated; }
};

// No profile comes back with the answer, so the expected state is the starting profile with only
// the requested field replaced, not a fresh copy from the world.
TEST_F(ProfileFlows, AnswersWithoutBodyApplyTheRequestToTheProfileTheWriteBeganWith)
{
    awaitTask(controller->writeProfile({.name = QStringLiteral("Anna K")}));
    EXPECT_EQ(bodiesTo("PATCH", kProfilePath), QList<QByteArray>{R"({"name":"Anna K"})"});
    EXPECT_EQ(controller->state(), ProfileState{.profile = signedIn.copyWith({.name = QStringLiteral("Anna K")})});
    EXPECT_EQ(profileSetLines(),
              QStringList{"[ProfileStateController] Profile set: Anna K (@" + signedIn.username + ")"});

    // The server puts a default picture in place of a removed one; the local profile shows none.
    awaitTask(controller->removeAvatar());
    // Removal is an explicit null. The rename above left the avatarUrl key out altogether, which
    // leaves the picture alone.
    EXPECT_EQ(bodiesTo("PATCH", kProfilePath).last(), R"({"avatarUrl":null})");
    ASSERT_TRUE(controller->state().profile);
    EXPECT_EQ(controller->state().profile->avatarUrl, std::nullopt);
    EXPECT_EQ(world().me().avatarUrl, world().defaultAvatarUrl());
}

// The request still goes out, but there is no local profile to apply it to, so the state stays
// empty and nothing is logged.
TEST_F(ProfileFlows, AnswersWithoutBodyChangeNothingWhenNoProfileWasLoaded)
{
    controller->clearProfile();
    awaitTask(controller->writeProfile({.name = QStringLiteral("Anna K")}));
    EXPECT_EQ(sentTo("PATCH", kProfilePath), 1);
    EXPECT_EQ(controller->state(), ProfileState{});
    EXPECT_TRUE(profileSetLines().isEmpty());
}

TEST_F(ModeratedProfileFlows, ARenameLiftsTheRemovedNameMarkLocally)
{
    // Without a mark to begin with, the check for its absence below would pass without proving
    // anything.
    ASSERT_TRUE(signedIn.nameRemoved);
    awaitTask(controller->writeProfile({.name = QStringLiteral("Anna")}));
    ASSERT_TRUE(controller->state().profile);
    EXPECT_EQ(controller->state().profile->nameRemoved, std::nullopt);
    // The rename lifts the mark of the name only; the one on the picture has to survive it.
    EXPECT_EQ(controller->state().profile->avatarRemoved, signedIn.avatarRemoved);
}

TEST_F(ProfileFlows, AnAvatarGoesFromItsSlotThroughTheUploadClientIntoTheProfile)
{
    // QByteArray measures a C string up to its first zero byte, so the sample must not contain
    // one. The space after \xE0 also ends that escape; a hex digit there would become part of it.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 not much of a picture \xFF\xD9");
    awaitTask(controller->writeAvatar(jpeg));

    // One request of each kind, each to its own back end.
    ASSERT_EQ(received().size(), 3);
    EXPECT_EQ(bodiesTo("POST", kSlotPath), QList<QByteArray>{R"({"contentType":"image/jpeg"})"});
    // Looking up by method alone is enough here, since the three requests each use a different
    // one.
    const HttpRequest upload = sentWith("PUT");
    EXPECT_TRUE(upload.url.path().startsWith("/uploads/avatars/")) << upload.url.toString().toStdString();
    EXPECT_EQ(upload.body, jpeg);
    EXPECT_EQ(upload.headers.value(u"Content-Type"), "image/jpeg");
    EXPECT_FALSE(upload.headers.contains(u"Authorization")) << "the presigned upload carries no token";
    const HttpRequest pointing = sentWith("PATCH");
    EXPECT_EQ(pointing.url.path(), kProfilePath);

    // Read from the world after the write, this address is the reference for both the PATCH body
    // and the local profile.
    const std::optional<QString> objectUrl = world().me().avatarUrl;
    ASSERT_TRUE(objectUrl);
    EXPECT_NE(*objectUrl, world().defaultAvatarUrl());
    // Compared as parsed JSON, so spacing and escaping in the body do not matter.
    EXPECT_EQ(JsonValue::parse(pointing.body.toStdString()), (JsonValue{{"avatarUrl", objectUrl->toStdString()}}));
    EXPECT_EQ(controller->state(), ProfileState{.profile = signedIn.copyWith({.avatarUrl = *objectUrl})});
}

// Each case breaks the chain of slot, upload and PATCH at a later point. Whatever step fails, the
// caller gets that step's error and the profile keeps its old picture.
TEST_F(ProfileFlows, AFailingAvatarStepLeavesTheProfileAndReachesTheCaller)
{
    const QString brokenUpload = QStringLiteral("/uploads/avatars/broken");
    // The origin fills %1 in both addresses and the path fills %2, so the upload goes to an
    // address known beforehand, for which a failure can be scripted.
    const QByteArray brokenSlot = QStringLiteral(R"({"uploadUrl":"%1%2","objectUrl":"%1/files/broken.jpg"})")
                                      .arg(mockOrigin(), brokenUpload)
                                      .toUtf8();
    const QByteArray rejected = R"({"type":"about:blank","status":422,"code":"CONTENT_REJECTED","detail":"Rejected"})";
    struct Case {
        const char* step;
        std::function<void()> arrange;
        QString failure;
    };
    const Case cases[] = {
        {"slot", [&] { script("POST", kSlotPath, 500); }, "HTTP 500 for POST"},
        {"PUT",
         [&] {
             script("POST", kSlotPath, 200, brokenSlot);
             script("PUT", brokenUpload, 403);
         },
         "HTTP 403 for PUT"},
        {"PATCH", [&] { script("PATCH", kProfilePath, 422, rejected); }, "ApiError(code: CONTENT_REJECTED"},
        {"PATCH unreachable", [&] { scriptTransportError("PATCH", kProfilePath); }, "TransportError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Arranged right before its own write, because the last two cases script the same PATCH.
        c.arrange();
        const QString failure = failureOf(controller->writeAvatar("jpeg"));
        EXPECT_TRUE(failure.startsWith(c.failure)) << failure.toStdString();
        EXPECT_EQ(controller->state(), ProfileState{.profile = signedIn});
    }
    EXPECT_TRUE(profileSetLines().isEmpty());
}

TEST_F(ProfileFlows, ATakenUsernameFailsAtTheCallerAndKeepsTheProfile)
{
    // Taken from the seeds of the scenario this fixture runs, so the name belongs to somebody in
    // the same world.
    const QString taken = MockSeeds::of(MockScenario::lived, time).friendsDirectory.first().username;
    try {
        awaitTask(controller->writeProfile({.username = taken}));
        // Reached only when the write does not throw. An exception of another type passes the
        // catch below and fails the test through GoogleTest.
        ADD_FAILURE() << "the username was taken";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.code, ApiErrorCode::usernameTaken);
    }
    EXPECT_EQ(controller->state(), ProfileState{.profile = signedIn});
}

TEST_F(ProfileFlows, AWriteAnsweredAfterClearProfileIsDropped)
{
    // Holding the answer opens a gap between sending the write and hearing back, in which the
    // profile can be cleared.
    delays.hold = true;
    auto write = controller->writeProfile({.name = QStringLiteral("Late")});
    time.flush();
    // Makes sure the write is really in flight; otherwise clearing would come before or after it
    // and not during it.
    ASSERT_EQ(delays.pending().size(), 1);
    controller->clearProfile();
    delays.endAll();
    awaitTask(std::move(write));
    // The request did go out. It is the late answer that must not bring a profile back into the
    // cleared state.
    EXPECT_EQ(sentTo("PATCH", kProfilePath), 1);
    EXPECT_EQ(controller->state(), ProfileState{});
    EXPECT_TRUE(profileSetLines().isEmpty());
}

TEST_F(ProfileFlows, DisposingDuringAHeldWriteIsCleanAndLaterWritesAreCancelled)
{
    delays.hold = true;
    auto held = controller->writeProfile({.name = QStringLiteral("Late")});
    time.flush();
    controller->dispose();
    // Begun on a controller that is already disposed. It ends as cancelled, and the single PATCH
    // counted below is the held one, so this write never reaches the back end.
    auto later = controller->writeProfile({.name = QStringLiteral("Later")});
    // The weak pointer watches the controller after the fixture drops its own reference. If a
    // finished write still kept it alive, the expired check below would fail.
    std::weak_ptr<ProfileStateController> gone = controller;
    controller.reset();
    delays.endAll();
    awaitTask(std::move(held));
    EXPECT_EQ(failureOf(std::move(later)), "OperationCancelled(ProfileStateController.write profile)");
    settle(time);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(sentTo("PATCH", kProfilePath), 1);
    EXPECT_TRUE(profileSetLines().isEmpty());
}

} // namespace
} // namespace qb
