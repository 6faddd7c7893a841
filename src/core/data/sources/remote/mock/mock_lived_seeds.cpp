/*
 * Builds the fixed history that a mock world starts from: friends, sent letters, received letters,
 * and a few that arrive later. People and media are named by position, in the friend table and the
 * catalog, and moments are written as ages, which are turned into timestamps against the caller's
 * now. The lists refer to each other by letter id and by track position, so changing one row can
 * require changing another. Pass the same now to all the functions, or the ages stop lining up
 * between lists.
 */
#include "core/data/sources/remote/mock/mock_lived_seeds.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/data/sources/remote/mock/mock_time.h"

namespace qb {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;

// The age is kept in microseconds because both days and hours convert to it without loss, so a row
// can use whichever unit suits.
struct FriendRow {
    const char* name;
    const char* username;
    microseconds friendsFor;
};

// Friend N is row N; friend 7 is the blocked one and friend 10 joined after the last mail visit.
const FriendRow kFriends[] = {
    {"Nora", "nora.north", days(124)}, {"Theo", "theo.tempo", days(87)},  {"Iris", "iris.ivory", days(41)},
    {"Felix", "felix.folk", days(19)}, {"Maya", "maya.moon", days(64)},   {"Oscar", "oscar.oak", days(33)},
    {"Lena", "lena.lark", days(52)},   {"Jonas", "jonas.jazz", days(26)}, {"Ruby", "ruby.rain", days(11)},
    {"Kai", "kai.keys", hours(14)},
};

// The id comes from the display name, not the username: "Nora" becomes "user-nora". Renaming a
// friend therefore changes the id, and two friends with one name would collide.
QString idOf(const FriendRow& row)
{
    return QStringLiteral("user-") + QString::fromLatin1(row.name).toLower();
}

// Positions count from 1, so friendNo(1) is Nora and friendNo(10) is Kai. There is no range check:
// 0 or 11 would read outside the table. The id is made by idOf, as in friends(), which keeps a
// letter's correspondent equal to the friend's entry.
CorrespondentRef friendNo(int position)
{
    const FriendRow& row = kFriends[position - 1];
    return MockCatalog::refFor(idOf(row), QString::fromLatin1(row.name));
}

Media track(int position)
{
    return MockCatalog::trackAt(position);
}

Media album(int position)
{
    return MockCatalog::albumAt(position);
}

// A null pointer means that there is no text at all, while "" would give a text that is present
// but empty. The rows below use nullptr for letters without a note.
std::optional<QString> text(const char* text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

// A share as it arrives: the receiver's own fields are given only where the history has them.
LibraryShare received(const char* id, Media media, CorrespondentRef from, Timestamp receivedAt, const char* note,
                      std::optional<Vibe> vibe, std::optional<Reaction> reaction = {},
                      std::optional<Timestamp> reactedAt = {}, bool listened = false, bool archived = false,
                      std::optional<ReplyReference> replyTo = {})
{
    return LibraryShare{QString::fromLatin1(id),
                        std::move(media),
                        std::move(from),
                        receivedAt,
                        text(note),
                        std::nullopt,
                        vibe,
                        reaction,
                        std::nullopt,
                        std::nullopt,
                        reactedAt,
                        archived,
                        listened,
                        std::move(replyTo)};
}

// The age counts back from now, not from the letter, so it has to be smaller than the letter's own
// age. A null message means a reaction without words.
struct FriendReaction {
    Reaction type;
    microseconds ago;
    const char* message = nullptr;
};

// Has no message, unlike FriendReaction, because received() takes none and leaves that field
// empty.
struct OwnReaction {
    Reaction type;
    microseconds ago;
};

} // namespace

QList<MockFriend> MockLivedSeeds::friends(Timestamp now)
{
    QList<MockFriend> friends;
    for (const FriendRow& row : kFriends)
        friends.append(
            {ago(now, row.friendsFor), idOf(row), QString::fromLatin1(row.name), QString::fromLatin1(row.username)});
    return friends;
}

QList<MockOutboxLetter> MockLivedSeeds::outbox(Timestamp now)
{
    // Turns a row of ages into a letter. The recipient is a friendNo position, and the reaction
    // and archive moments are converted only when given, so absent ones stay empty instead of
    // becoming now. For sent-012, sent 3 days (72 hours) ago with a reaction 68 hours ago, the
    // friend answered after 4 hours.
    const auto letter = [&](const char* id, Media media, int to, microseconds sentAgo, const char* note,
                            std::optional<Vibe> vibe, std::optional<FriendReaction> reaction = {},
                            std::optional<microseconds> archivedAgo = {}) {
        std::optional<MockOutboxReaction> friendReaction;
        if (reaction)
            friendReaction = MockOutboxReaction{reaction->type, text(reaction->message), ago(now, reaction->ago)};
        std::optional<Timestamp> archivedAt;
        if (archivedAgo)
            archivedAt = ago(now, *archivedAgo);
        return MockOutboxLetter{
            QString::fromLatin1(id), std::move(media), friendNo(to), ago(now, sentAgo), text(note), std::nullopt, vibe,
            friendReaction,          archivedAt,       std::nullopt};
    };
    // The rows are not in time order: sent-011, 30 minutes old, follows sent-001, 2 days old. Four
    // letters have no reaction yet (sent-011, sent-003, sent-006 and sent-007), and the last two
    // are archived, each after its reaction.
    return {
        letter("sent-001", track(1), 2, days(2), "This one got me through the week.", Vibe::peacefulness,
               FriendReaction{Reaction::fire, hours(1), "On repeat all morning!"}),
        letter("sent-011", track(27), 2, minutes(30), "Your pick made me think of this one.", Vibe::joy),
        letter("sent-002", track(2), 1, hours(8), "For your evening walk.", std::nullopt,
               FriendReaction{Reaction::good, hours(4)}),
        letter("sent-003", track(3), 3, days(1), nullptr, Vibe::joy),
        letter("sent-012", album(2), 1, days(3), "The whole record, start to finish.", std::nullopt,
               FriendReaction{Reaction::good, hours(68)}),
        letter("sent-004", track(4), 4, days(2), "Give it until the chorus.", std::nullopt,
               FriendReaction{Reaction::skip, days(1), "Not my thing, sorry."}),
        letter("sent-005", track(5), 2, days(3), nullptr, Vibe::tenderness,
               FriendReaction{Reaction::skip, days(2), "Too slow for me today."}),
        letter("sent-006", track(6), 1, hours(5), nullptr, Vibe::sadness),
        letter("sent-007", track(7), 4, days(4), "Loud, then louder.", Vibe::power),
        letter("sent-008", track(8), 3, days(6), "Late-night ferry vibes.", std::nullopt,
               FriendReaction{Reaction::fire, days(5), "Where did you find this?"}),
        letter("sent-009", track(9), 2, days(24), "Remember that summer?", Vibe::peacefulness,
               FriendReaction{Reaction::fire, days(22), "Every single word."}, days(14)),
        letter("sent-010", track(10), 1, days(31), "A small one for the commute.", Vibe::tenderness,
               FriendReaction{Reaction::good, days(29)}, days(21)),
    };
}

QHash<QString, MockSentReplyLink> MockLivedSeeds::sentReplyLinks()
{
    // Maps a sent letter to the received one it answers. The chain with Theo runs from sent-001 (2
    // days ago) through lib-reply-001 (26 hours ago) to sent-011 (30 minutes ago). Position 17 has
    // to match the track of lib-reply-001 in library(), or the link would show another title. The
    // name is dereferenced unchecked, so that catalog track must have one.
    return {{QStringLiteral("sent-011"), {QStringLiteral("lib-reply-001"), *MockCatalog::trackAt(17).name}}};
}

QList<LibraryShare> MockLivedSeeds::library(Timestamp now)
{
    // Splits the optional reaction into its type and its moment, so that both are set or both are
    // empty. The trailing flags are positional: an archived row has to spell out listened first,
    // and a reply has to spell out both.
    const auto share = [&](const char* id, Media media, CorrespondentRef from, microseconds receivedAgo,
                           const char* note, std::optional<Vibe> vibe, std::optional<OwnReaction> reaction = {},
                           bool listened = false, bool archived = false, std::optional<ReplyReference> replyTo = {}) {
        std::optional<Timestamp> reactedAt;
        if (reaction)
            reactedAt = ago(now, reaction->ago);
        return received(id, std::move(media), std::move(from), ago(now, receivedAgo), note, vibe,
                        reaction ? std::optional(reaction->type) : std::nullopt, reactedAt, listened, archived,
                        std::move(replyTo));
    };
    // The position must be that of the track carried by the sent letter named here, since the
    // title is taken from the catalog and not from the outbox: sent-001 carries track 1, hence
    // replyTo("sent-001", 1).
    const auto replyTo = [](const char* shareId, int trackPosition) {
        return ReplyReference{QString::fromLatin1(shareId), MockCatalog::trackAt(trackPosition).name};
    };
    const CorrespondentRef& me = MockSeeds::owner();
    // The first seven rows are new letters, with no reaction and not listened to, and the two self
    // letters among them come from the owner. All later rows have a reaction and are listened to;
    // the last two are also archived. Friends 7, 9 and 10 send nothing.
    return {
        share("lib-001", track(11), friendNo(1), minutes(15), "Play this loud.", Vibe::power),
        share("lib-002", track(12), friendNo(5), hours(2), "Found it in an old playlist.", std::nullopt),
        share("lib-003", track(13), friendNo(6), hours(5), nullptr, Vibe::power),
        share("lib-album-001", album(1), friendNo(2), hours(7), "The full album, trust me.", std::nullopt),
        share("lib-004", track(14), friendNo(8), hours(9), "For a rainy afternoon.", Vibe::peacefulness),
        share("lib-self-001", track(15), me, hours(1), "Note to self: learn the bass line.", Vibe::tension),
        share("lib-self-002", track(16), me, hours(20), nullptr, Vibe::tenderness),
        share("lib-010", track(1), friendNo(1), hours(30), "You will love the bridge.", Vibe::peacefulness,
              OwnReaction{Reaction::good, hours(28)}, true),
        share("lib-011", track(2), friendNo(2), hours(48), "Morning coffee song.", std::nullopt,
              OwnReaction{Reaction::fire, hours(44)}, true),
        share("lib-012", track(3), friendNo(3), hours(72), nullptr, Vibe::joy, OwnReaction{Reaction::good, hours(70)},
              true),
        share("lib-013", track(5), friendNo(1), hours(96), nullptr, Vibe::tenderness,
              OwnReaction{Reaction::good, hours(92)}, true),
        share("lib-reply-001", track(17), friendNo(2), hours(26), "Here is mine back at you.", std::nullopt,
              OwnReaction{Reaction::good, hours(24)}, true, false, replyTo("sent-001", 1)),
        share("lib-reply-002", track(18), friendNo(1), hours(52), nullptr, Vibe::tenderness,
              OwnReaction{Reaction::fire, hours(50)}, true, false, replyTo("sent-002", 2)),
        share("lib-020", track(4), friendNo(4), hours(72), nullptr, std::nullopt,
              OwnReaction{Reaction::skip, hours(66)}, true),
        share("lib-021", track(16), MockSeeds::deletedAccount(), days(12), "Thought you might like this.",
              Vibe::sadness, OwnReaction{Reaction::good, days(11)}, true),
        share("lib-030", track(9), friendNo(2), days(24), "The summer song.", Vibe::peacefulness,
              OwnReaction{Reaction::fire, days(22)}, true, true),
        share("lib-031", track(8), friendNo(3), days(31), nullptr, std::nullopt, OwnReaction{Reaction::good, days(29)},
              true, true),
    };
}

QList<LibraryShare> MockLivedSeeds::simulated(Timestamp now)
{
    // Leaves reaction, listened and archived at the defaults of received(), so these letters
    // arrive as new. All three carry the same arrival time, the now passed in. Tracks 19 to 21
    // appear nowhere else in this history.
    const auto arriving = [&](const char* id, int trackPosition, CorrespondentRef from, const char* note,
                              std::optional<Vibe> vibe) {
        return received(id, track(trackPosition), std::move(from), now, note, vibe);
    };
    return {
        arriving("lib-sim-001", 19, friendNo(5), "Just heard this and thought of you.", Vibe::joy),
        arriving("lib-sim-002", 20, friendNo(8), nullptr, std::nullopt),
        arriving("lib-sim-003", 21, MockSeeds::owner(), "Saving this one for later.", Vibe::peacefulness),
    };
}

} // namespace qb
