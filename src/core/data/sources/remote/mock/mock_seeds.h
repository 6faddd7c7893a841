#pragma once

#include "core/data/models/correspondent_ref.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/remote/mock/mock_friend.h"
#include "core/data/sources/remote/mock/mock_outbox_letter.h"
#include "core/data/sources/remote/mock/mock_scenario.h"
#include "core/data/sources/remote/mock/mock_sent_reply_link.h"
#include "core/utils/async/clock.h"
#include "features/library/models/library_share.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <chrono>

namespace qb {

// The data a mock world starts from. Every time is an offset back from the local time at which the
// seeds were built, so a world restarted later starts as fresh as the first.
struct MockSeeds {
    UserProfile me;
    QList<MockFriend> friendsDirectory; // directory order
    QList<MockOutboxLetter> outbox;
    QHash<QString, MockSentReplyLink> sentReplyLinks; // by outbox letter id
    QList<LibraryShare> libraryShares;                // both halves
    QList<LibraryShare> librarySimulatedShares;       // delivered later, two per library visit
    Timestamp mailLastVisitedAt;
    QSet<QString> blockedIds;
    QSet<QString> neverReadyIds;
    QSet<QString> failedMediaIds;
    std::optional<QString> lastfmUsername; // linked from the start when set

    static MockSeeds of(MockScenario scenario, const Clock& clock = Clock::current());

    // The readiness time of media that stay pending: local 2100-01-01 00:00.
    static Timestamp never();

    // The owner as the sender of a letter to self, and an account that no longer exists.
    static const CorrespondentRef& owner();
    static const CorrespondentRef& deletedAccount();

    bool operator==(const MockSeeds&) const = default;

private:
    static MockSeeds _lived(Timestamp now);
    static MockSeeds _newcomer(Timestamp now);
    static MockSeeds _quiet(Timestamp now);
    static MockSeeds _resolving(Timestamp now);
    static MockSeeds _moderated(Timestamp now);
    static UserProfile _me(Timestamp now, std::chrono::minutes createdAgo, std::chrono::minutes updatedAgo,
                           std::optional<QString> avatarUrl);
};

} // namespace qb
