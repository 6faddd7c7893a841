#include "core/data/sources/remote/mock/mock_seeds.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_catalog_rows.h"
#include "core/data/sources/remote/mock/mock_lived_seeds.h"
#include "core/data/sources/remote/mock/mock_time.h"

#include <QDateTime>

namespace qb {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

template <class T, class Keep> QList<T> filtered(const QList<T>& items, Keep keep)
{
    QList<T> kept;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(kept), keep);
    return kept;
}

} // namespace

MockSeeds MockSeeds::of(MockScenario scenario, const Clock& clock)
{
    const Timestamp now = clock.now().toLocal();
    switch (scenario) {
    case MockScenario::lived:
        return _lived(now);
    case MockScenario::newcomer:
        return _newcomer(now);
    case MockScenario::quiet:
        return _quiet(now);
    case MockScenario::resolving:
        return _resolving(now);
    case MockScenario::moderated:
        return _moderated(now);
    }
    Q_UNREACHABLE();
}

Timestamp MockSeeds::never()
{
    static const Timestamp never = Timestamp::fromDateTime(QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::LocalTime));
    return never;
}

const CorrespondentRef& MockSeeds::owner()
{
    static const CorrespondentRef owner{QStringLiteral("me"), QStringLiteral("You"), std::nullopt, false};
    return owner;
}

const CorrespondentRef& MockSeeds::deletedAccount()
{
    static const CorrespondentRef gone{QStringLiteral("user-gone"), std::nullopt, std::nullopt, true};
    return gone;
}

UserProfile MockSeeds::_me(Timestamp now, std::chrono::minutes createdAgo, std::chrono::minutes updatedAgo,
                           std::optional<QString> avatarUrl)
{
    UserProfile me;
    me.id = QStringLiteral("me");
    me.email = QStringLiteral("you@mock.invalid");
    me.username = QStringLiteral("you");
    me.name = QStringLiteral("You");
    me.avatarUrl = std::move(avatarUrl);
    me.createdAt = ago(now, createdAgo);
    me.updatedAt = ago(now, updatedAgo);
    return me;
}

MockSeeds MockSeeds::_lived(Timestamp now)
{
    QList<MockFriend> friends = MockLivedSeeds::friends(now);
    const QString firstFriend = friends.at(0).id;
    const QString blockedFriend = friends.at(6).id;
    return {
        .me = _me(now, days(120), days(3), MockCatalog::avatarFor(firstFriend)),
        .friendsDirectory = std::move(friends),
        .outbox = MockLivedSeeds::outbox(now),
        .sentReplyLinks = MockLivedSeeds::sentReplyLinks(),
        .libraryShares = MockLivedSeeds::library(now),
        .librarySimulatedShares = MockLivedSeeds::simulated(now),
        .mailLastVisitedAt = ago(now, hours(30)),
        .blockedIds = {blockedFriend},
        .neverReadyIds = {},
        .failedMediaIds = {},
        .lastfmUsername = std::nullopt,
    };
}

MockSeeds MockSeeds::_newcomer(Timestamp now)
{
    return {
        .me = _me(now, minutes(5), minutes(5), std::nullopt),
        .friendsDirectory = {},
        .outbox = {},
        .sentReplyLinks = {},
        .libraryShares = {},
        .librarySimulatedShares = {},
        .mailLastVisitedAt = now,
        .blockedIds = {},
        .neverReadyIds = {},
        .failedMediaIds = {},
        .lastfmUsername = std::nullopt,
    };
}

MockSeeds MockSeeds::_quiet(Timestamp now)
{
    const MockSeeds lived = _lived(now);
    MockSeeds quiet = lived;
    quiet.outbox =
        filtered(lived.outbox, [](const MockOutboxLetter& letter) { return letter.friendReaction.has_value(); });
    QSet<QString> kept;
    for (const MockOutboxLetter& letter : quiet.outbox)
        kept.insert(letter.id);
    quiet.sentReplyLinks.removeIf([&](const auto& link) { return !kept.contains(link.key()); });
    quiet.me = lived.me.copyWith(
        {.avatarUrl = MockCatalogRows::spareAvatar(), .primaryPlatformId = QStringLiteral("SPOTIFY")});
    // Nobody is new: every friendship is older than a week.
    const Timestamp weekAgo = ago(now, days(7));
    for (MockFriend& friendEntry : quiet.friendsDirectory) {
        if (!friendEntry.becameFriendsAt.isBefore(weekAgo))
            friendEntry.becameFriendsAt = ago(now, days(9));
    }
    quiet.libraryShares =
        filtered(lived.libraryShares, [](const LibraryShare& share) { return share.reaction.has_value(); });
    quiet.mailLastVisitedAt = now;
    quiet.lastfmUsername = QStringLiteral("you");
    return quiet;
}

MockSeeds MockSeeds::_resolving(Timestamp now)
{
    MockSeeds resolving = _lived(now);
    resolving.neverReadyIds = {MockCatalog::trackAt(11).id, MockCatalog::trackAt(27).id};
    resolving.failedMediaIds = {MockCatalog::trackAt(13).id};
    return resolving;
}

MockSeeds MockSeeds::_moderated(Timestamp now)
{
    MockSeeds moderated = _lived(now);
    moderated.me = moderated.me.copyWith({.name = moderated.me.username,
                                          .avatarUrl = clear,
                                          .avatarRemoved = ModerationRule::infringement,
                                          .nameRemoved = ModerationRule::impersonation});
    for (MockOutboxLetter& letter : moderated.outbox) {
        if (letter.id == u"sent-007") {
            letter.note.reset();
            letter.noteRemoved = ModerationRule::spam;
        }
    }
    for (LibraryShare& share : moderated.libraryShares) {
        if (share.id == u"lib-013")
            share = share.copyWith({.note = clear, .noteRemoved = ModerationRule::harassment});
        else if (share.id == u"lib-011")
            share = share.copyWith({.reactionMessage = clear, .reactionMessageRemoved = ModerationRule::spam});
    }
    return moderated;
}

} // namespace qb
