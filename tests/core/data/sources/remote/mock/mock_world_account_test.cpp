#include "core/data/sources/remote/mock/mock_catalog.h"
#include "mock_world_fixture.h"

namespace qb {
namespace {

using std::chrono::days;
using std::chrono::minutes;

using MockWorldAccountTest = MockWorldTest;

TEST_F(MockWorldAccountTest, ReactionsOnLibraryShares)
{
    MockWorld w = world(MockScenario::moderated);
    pass(minutes(3));
    // A new reaction fills the place moderation emptied; the listened flag stays as it was.
    const std::optional<LibraryShare> reacted = w.putReaction("lib-011", Reaction::good, QStringLiteral("Again!"));
    ASSERT_TRUE(reacted);
    EXPECT_EQ(reacted->reaction, Reaction::good);
    EXPECT_EQ(reacted->reactionMessage, u"Again!");
    EXPECT_EQ(reacted->reactionMessageRemoved, std::nullopt);
    EXPECT_EQ(reacted->reactedAt, now());
    EXPECT_TRUE(reacted->listened);
    EXPECT_EQ(byId(w.library(), u"lib-011"), *reacted);

    // PUT replaces the value whole: no message clears the earlier one.
    EXPECT_EQ(w.putReaction("lib-011", Reaction::fire, std::nullopt)->reactionMessage, std::nullopt);
    EXPECT_FALSE(w.putReaction("lib-001", Reaction::skip, std::nullopt)->listened);

    const std::optional<LibraryShare> reset = w.deleteReaction("lib-011");
    EXPECT_EQ(reset->reaction, std::nullopt);
    EXPECT_EQ(reset->reactedAt, std::nullopt);
    EXPECT_TRUE(reset->listened);

    // The answer holds the stored media, not the read's snapshot.
    MockWorld resolving = world(MockScenario::resolving);
    EXPECT_EQ(resolving.putReaction("lib-003", Reaction::good, std::nullopt)->media, Media(MockCatalog::trackAt(13)));

    const QList<LibraryShare> before = w.library();
    EXPECT_EQ(w.putReaction("lib-none", Reaction::good, std::nullopt), std::nullopt);
    EXPECT_EQ(w.deleteReaction("sent-001"), std::nullopt); // a sent letter is no library share
    EXPECT_EQ(w.updateShare("lib-none", true, true), std::nullopt);
    EXPECT_EQ(w.library(), before);
}

TEST_F(MockWorldAccountTest, UpdateShareSetsTheFlagsGiven)
{
    MockWorld w = world();
    const std::optional<LibraryShare> listened = w.updateShare("lib-010", false);
    EXPECT_FALSE(listened->listened);
    EXPECT_FALSE(listened->archived);
    EXPECT_EQ(listened->reaction, Reaction::good);

    const std::optional<LibraryShare> archived = w.updateShare("lib-001", std::nullopt, true);
    EXPECT_TRUE(archived->archived);
    EXPECT_FALSE(archived->listened);
    EXPECT_FALSE(idsOf(w.library()).contains("lib-001"));
    EXPECT_EQ(w.library({.archived = true}).first().id, u"lib-001");

    EXPECT_FALSE(w.updateShare("lib-030", std::nullopt, false)->archived);
    EXPECT_TRUE(idsOf(w.library()).contains("lib-030"));
}

TEST_F(MockWorldAccountTest, PinsBlocksAndUnblocks)
{
    MockWorld w = world();
    const std::optional<Correspondent> pinned = w.setPinned("user-nora", true);
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(pinned->isPinned);
    EXPECT_EQ(*pinned, byId(w.correspondents().friends, u"user-nora"));
    EXPECT_TRUE(w.setPinned("user-lena", true)->isPinned); // blocked, still a friend
    EXPECT_EQ(w.setPinned("user-nobody", true), std::nullopt);
    EXPECT_EQ(w.setPinned("me", true), std::nullopt);

    // Blocking a pinned friend unpins them; unblocking leaves them unpinned.
    pass(minutes(1));
    const MockWorld::BlockResult blocked = w.block("user-nora");
    EXPECT_EQ(blocked, (MockWorld::BlockResult{
                           BlockedUser{"user-nora", "nora.north", "Nora", MockCatalog::avatarFor(u"user-nora"), now()},
                           false, false}));
    EXPECT_EQ(w.block("user-nora"), (MockWorld::BlockResult{std::nullopt, true, false}));
    EXPECT_EQ(w.block("user-nobody"), (MockWorld::BlockResult{std::nullopt, false, true}));
    EXPECT_EQ(w.block("me"), (MockWorld::BlockResult{std::nullopt, false, true}));
    EXPECT_FALSE(w.isFriend("user-nora"));
    EXPECT_TRUE(w.unblock("user-nora"));
    EXPECT_FALSE(w.unblock("user-nora"));
    EXPECT_FALSE(w.unblock("user-nobody"));
    EXPECT_TRUE(w.isFriend("user-nora"));
    EXPECT_FALSE(byId(w.correspondents().friends, u"user-nora").isPinned);
    EXPECT_EQ(w.setPinned("user-nora", false)->isPinned, false);
}

TEST_F(MockWorldAccountTest, ReportsOnFriendsAndLetters)
{
    MockWorld w = world();
    struct Case {
        const char* target;
        ReportTargetKind kind;
        const char* id; // nullptr: refused
    };
    const Case cases[] = {
        {"user-theo", ReportTargetKind::user, "rep-1"},
        {"user-lena", ReportTargetKind::user, "rep-2"}, // blocked friends can be reported
        {"user-nobody", ReportTargetKind::user, nullptr},
        {"lib-001", ReportTargetKind::user, nullptr},
        {"sent-003", ReportTargetKind::share, "rep-3"}, // only in the outbox
        {"lib-021", ReportTargetKind::share, "rep-4"},
        {"user-theo", ReportTargetKind::share, nullptr},
        {"lib-none", ReportTargetKind::share, nullptr},
        {"user-theo", ReportTargetKind::user, "rep-5"}, // again: a new report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::optional<ModerationReport> report =
            w.report(QString::fromLatin1(c.target), c.kind, ReportReason::spam);
        ASSERT_EQ(report.has_value(), c.id != nullptr);
        if (report) {
            EXPECT_EQ(
                *report,
                (ModerationReport{
                    QString::fromLatin1(c.id), {c.kind, QString::fromLatin1(c.target)}, ReportReason::spam, now()}));
        }
    }
}

TEST_F(MockWorldAccountTest, ProfileUpdateClearsTheMarkOfEachFieldItWrites)
{
    struct Case {
        const char* what;
        UpdateProfileRequest request;
        bool nameMarked;
        bool avatarMarked;
    };
    const Case cases[] = {
        {"name", {.name = "Alex"}, false, true},
        {"avatar cleared", {.avatarUrl = clear}, true, false},
        {"username", {.username = "alex.a"}, true, true},
        {"platform", {.primaryPlatformId = "DEEZER"}, true, true},
        {"hold", {.libraryAutoArchiveAfterHours = 12}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MockWorld w = world(MockScenario::moderated);
        pass(minutes(1));
        const UserProfile before = w.me();
        const UserProfile after = w.updateProfile(c.request);
        EXPECT_EQ(after, w.me());
        EXPECT_EQ(after.nameRemoved.has_value(), c.nameMarked);
        EXPECT_EQ(after.avatarRemoved.has_value(), c.avatarMarked);
        EXPECT_EQ(after.updatedAt, now());
        EXPECT_EQ(after.createdAt, before.createdAt);
        EXPECT_EQ(after.name, c.request.name.value_or(before.name));
        EXPECT_EQ(after.username, c.request.username.value_or(before.username));
        EXPECT_EQ(after.primaryPlatformId,
                  c.request.primaryPlatformId ? c.request.primaryPlatformId : before.primaryPlatformId);
    }

    // A cleared avatar falls back to the default one; a cleared hold means archiving by hand.
    MockWorld w = world();
    EXPECT_EQ(w.defaultAvatarUrl(), u"https://mock.invalid/files/users/defaults/avatars/me.png");
    EXPECT_EQ(w.updateProfile({.avatarUrl = clear}).avatarUrl, w.defaultAvatarUrl());
    EXPECT_EQ(w.updateProfile({.libraryAutoArchiveAfterHours = 24}).libraryAutoArchiveAfterHours, 24);
    EXPECT_EQ(w.updateProfile({.libraryAutoArchiveAfterHours = clear}).libraryAutoArchiveAfterHours, std::nullopt);
    EXPECT_EQ(w.updateProfile({.name = "Sam"}).libraryAutoArchiveAfterHours, std::nullopt);
}

TEST_F(MockWorldAccountTest, AvatarSlotsAndObjections)
{
    MockWorld w = world();
    const MockWorld::AvatarSlot png = w.avatarUploadSlot("image/png");
    EXPECT_EQ(png, (MockWorld::AvatarSlot{"users/me/avatars/1.png", "https://mock.invalid/files/users/me/avatars/1.png",
                                          "https://mock.invalid/uploads/avatars/1"}));
    EXPECT_EQ(w.avatarUploadSlot("image/webp").objectKey, u"users/me/avatars/2.webp");
    EXPECT_EQ(w.avatarUploadSlot("image/jpeg").objectKey, u"users/me/avatars/3.jpg");

    EXPECT_EQ(w.avatarObjection(w.defaultAvatarUrl()), std::nullopt);
    EXPECT_EQ(w.avatarObjection("https://elsewhere.example/me.png"),
              u"avatarUrl must point to an avatar uploaded via POST /files/v1/avatars/upload-url");
    EXPECT_EQ(w.avatarObjection(png.objectUrl), u"Avatar has not been uploaded yet");
    EXPECT_FALSE(w.receiveAvatarUpload("9", "image/png", QByteArray(10, 0)));

    struct Case {
        const char* type;
        qint64 size;
        std::optional<QString> objection;
    };
    const Case cases[] = {
        {"image/gif", 10, "Avatar must be one of image/png, image/jpeg, image/webp, got image/gif"},
        {"image/png", MockWorld::kMaxAvatarBytes, std::nullopt},
        {"image/jpeg", MockWorld::kMaxAvatarBytes + 1, "Avatar must not exceed 5242880 bytes"},
        {"image/webp", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(w.receiveAvatarUpload("1", QString::fromLatin1(c.type), QByteArray(c.size, 0)));
        EXPECT_EQ(w.avatarObjection(png.objectUrl), c.objection);
        // The bytes stay for showing the object, up to the size limit.
        EXPECT_EQ(w.uploadedObject(png.objectUrl).has_value(), c.size <= MockWorld::kMaxAvatarBytes);
    }
    EXPECT_EQ(w.uploadedObject(png.objectUrl), QByteArray(1, 0));
    EXPECT_EQ(w.uploadedObject(w.defaultAvatarUrl()), std::nullopt);
    EXPECT_EQ(w.updateProfile({.avatarUrl = png.objectUrl}).avatarUrl, png.objectUrl);
}

TEST_F(MockWorldAccountTest, DeletingKeepsFriendsInvitesBlocksAndPins)
{
    MockWorld w = world(MockScenario::quiet);
    w.setPinned("user-theo", true);
    w.createInvite(QStringLiteral("later"), 1);
    w.addFcmToken("token-a");
    w.avatarUploadSlot("image/png");
    ASSERT_TRUE(w.lastfmConnection().connected);

    w.deleteAccount();
    EXPECT_TRUE(w.accountDeleted());
    EXPECT_TRUE(w.library().isEmpty());
    EXPECT_TRUE(w.library({.archived = true}).isEmpty());
    EXPECT_TRUE(w.fcmTokens().isEmpty());
    EXPECT_FALSE(w.lastfmConnection().connected);
    EXPECT_EQ(w.avatarObjection("https://mock.invalid/files/users/me/avatars/1.png"),
              u"avatarUrl must point to an avatar uploaded via POST /files/v1/avatars/upload-url");
    EXPECT_TRUE(w.sendHistory(MockCatalog::trackAt(1).id).isEmpty());

    const CorrespondentsResponse book = w.correspondents();
    EXPECT_EQ(book.friends.size(), 9);
    for (const Correspondent& row : book.friends) {
        EXPECT_EQ(row.stats, CorrespondentStats{});
        EXPECT_EQ(row.waitingCount, 0);
        EXPECT_EQ(row.lastEvent->kind, CorrespondentEventKind::joined);
    }
    EXPECT_TRUE(byId(book.friends, u"user-theo").isPinned);
    EXPECT_EQ(book.self.stats, CorrespondentStats{});
    EXPECT_EQ(idsOf(w.pendingInvites()), QStringList{"invite-1"});
    EXPECT_EQ(idsOf(w.blocks()), QStringList{"user-lena"});
    // Reports on letters that went with the account are refused; the shares still to arrive stay.
    EXPECT_EQ(w.report("lib-010", ReportTargetKind::share, ReportReason::other), std::nullopt);
    w.markLibraryVisited();
    EXPECT_EQ(w.library().size(), 2);

    // Registering again brings a newcomer's profile, not the letters.
    pass(minutes(30));
    w.registerAgain();
    EXPECT_FALSE(w.accountDeleted());
    const UserProfile fresh = w.me();
    EXPECT_EQ(fresh.username, u"you");
    EXPECT_EQ(fresh.avatarUrl, std::nullopt);
    EXPECT_EQ(fresh.primaryPlatformId, std::nullopt);
    EXPECT_EQ(fresh.createdAt, ago(minutes(5)));
    EXPECT_EQ(w.library().size(), 2);

    // On an active account it changes nothing.
    pass(minutes(30));
    w.registerAgain();
    EXPECT_EQ(w.me(), fresh);
}

TEST_F(MockWorldAccountTest, PushTokens)
{
    MockWorld w = world(MockScenario::newcomer);
    w.addFcmToken("a");
    w.addFcmToken("b");
    w.addFcmToken("a");
    w.removeFcmToken("b");
    w.removeFcmToken("never-added");
    EXPECT_EQ(w.fcmTokens(), QSet<QString>{"a"});
}

TEST_F(MockWorldAccountTest, LastfmAuthorisationTakesTwoCompletions)
{
    MockWorld w = world();
    EXPECT_EQ(w.completeLastfmAuth(), MockLastfmCompletion::notStarted);
    EXPECT_EQ(w.lastfmConnection(), LastfmConnection{});
    EXPECT_EQ(w.recentTracks(), std::nullopt);

    EXPECT_EQ(w.startLastfmAuth(), QUrl("https://www.last.fm/api/auth/?api_key=mock&token=mock-1"));
    EXPECT_EQ(w.completeLastfmAuth(), MockLastfmCompletion::pending);
    // A new start begins again with a new token.
    EXPECT_EQ(w.startLastfmAuth(), QUrl("https://www.last.fm/api/auth/?api_key=mock&token=mock-2"));
    EXPECT_EQ(w.completeLastfmAuth(), MockLastfmCompletion::pending);
    pass(minutes(2));
    EXPECT_EQ(w.completeLastfmAuth(), MockLastfmCompletion::connected);
    EXPECT_EQ(w.lastfmConnection(), (LastfmConnection{true, "you", now()}));
    EXPECT_EQ(w.completeLastfmAuth(), MockLastfmCompletion::notStarted);

    w.startLastfmAuth();
    w.disconnectLastfm();
    EXPECT_EQ(w.lastfmConnection(), LastfmConnection{});
    EXPECT_EQ(w.completeLastfmAuth(), MockLastfmCompletion::notStarted);
    EXPECT_EQ(w.recentTracks(), std::nullopt);

    // The link takes the owner's username at the moment it connects.
    w.updateProfile({.username = "new.name"});
    w.startLastfmAuth();
    w.completeLastfmAuth();
    w.completeLastfmAuth();
    EXPECT_EQ(w.lastfmConnection().username, u"new.name");

    // The quiet world starts linked.
    EXPECT_EQ(world(MockScenario::quiet).lastfmConnection(), (LastfmConnection{true, "you", ago(days(40))}));
}

TEST_F(MockWorldAccountTest, RecentTracksPlayTwentyMinutesApart)
{
    MockWorld w = world(MockScenario::quiet);
    const QList<LastfmRecentTrack> tracks = *w.recentTracks();
    const int positions[] = {19, 8, 18, 9, 21, 15, 23, 14, 16, 22};
    ASSERT_EQ(tracks.size(), qsizetype(std::size(positions)));
    for (int k = 0; k < tracks.size(); ++k) {
        SCOPED_TRACE(k);
        const Track& track = MockCatalog::trackAt(positions[k]);
        const LastfmRecentTrack& recent = tracks.at(k);
        EXPECT_EQ(recent.trackName, *track.name);
        EXPECT_EQ(recent.artistName, *track.artistName);
        EXPECT_EQ(recent.artworkUrl, track.artworkUrl);
        EXPECT_EQ(recent.albumName, std::nullopt);
        EXPECT_EQ(recent.nowPlaying, k == 0);
        EXPECT_EQ(recent.playedAt, k == 0 ? std::nullopt : std::optional(ago(minutes(20 * k))));
    }
    EXPECT_EQ(tracks.at(3).url, u"https://www.last.fm/music/Velvet%20Arcade/_/Honey%20%26%20Static");
    EXPECT_EQ(tracks.at(6).url, u"https://www.last.fm/music/Mateo%20Sol%C3%ADs/_/Caf%C3%A9%20Sunrise");
}

TEST_F(MockWorldAccountTest, HostsAreSettings)
{
    MockWorld w(MockScenario::newcomer, time, {.web = "https://quillbay.example", .lastfm = "https://fm.example"});
    EXPECT_EQ(w.createInvite(std::nullopt, 1).link, u"https://quillbay.example/i/mock-invite-1");
    EXPECT_EQ(w.startLastfmAuth().host(), u"fm.example");
}

} // namespace
} // namespace qb
