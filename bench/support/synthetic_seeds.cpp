#include "support/synthetic_seeds.h"

#include <algorithm>
#include <chrono>

namespace qb {

namespace {

constexpr qint64 kMinute = std::chrono::microseconds(std::chrono::minutes(1)).count();

CorrespondentRef refOf(const MockFriend& entry)
{
    return {entry.id, entry.name, std::nullopt, false};
}

} // namespace

MockSeeds syntheticSeeds(int shareCount, int friendCount, const Clock& clock)
{
    MockSeeds seeds = MockSeeds::of(MockScenario::lived, clock);
    const QList<MockFriend> livedFriends = seeds.friendsDirectory;
    const QList<LibraryShare> livedShares = seeds.libraryShares;
    QList<MockOutboxLetter> livedSent;
    // Letters that wait for an invite name no friend.
    std::copy_if(seeds.outbox.cbegin(), seeds.outbox.cend(), std::back_inserter(livedSent),
                 [](const MockOutboxLetter& letter) { return !letter.awaitingInviteId; });

    for (qsizetype i = livedFriends.size(); i < friendCount; ++i) {
        const MockFriend made{livedFriends.at(i % livedFriends.size()).becameFriendsAt,
                              QStringLiteral("user-friend%1").arg(i), QStringLiteral("Friend %1").arg(i),
                              QStringLiteral("friend%1").arg(i)};
        seeds.friendsDirectory.append(made);
        MockOutboxLetter sent = livedSent.at(i % livedSent.size());
        sent.id = QStringLiteral("sent-synthetic-%1").arg(i);
        sent.sentTo = refOf(made);
        seeds.outbox.append(sent);
    }
    const Timestamp oldest =
        std::min_element(livedShares.cbegin(), livedShares.cend(), [](const LibraryShare& a, const LibraryShare& b) {
            return a.receivedAt.isBefore(b.receivedAt);
        })->receivedAt;
    for (qsizetype i = livedShares.size(); i < shareCount; ++i) {
        LibraryShare share = livedShares.at(i % livedShares.size());
        share.id = QStringLiteral("lib-synthetic-%1").arg(i);
        share.from = refOf(seeds.friendsDirectory.at(i % seeds.friendsDirectory.size()));
        share.receivedAt = oldest.plusMicros(-i * kMinute);
        if (share.reactedAt)
            share.reactedAt = share.receivedAt;
        seeds.libraryShares.append(share);
    }
    return seeds;
}

} // namespace qb
