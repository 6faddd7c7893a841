#pragma once

#include "core/data/models/timestamp.h"
#include "core/data/sources/remote/mock/mock_friend.h"
#include "core/data/sources/remote/mock/mock_outbox_letter.h"
#include "core/data/sources/remote/mock/mock_sent_reply_link.h"
#include "features/library/models/library_share.h"

#include <QHash>
#include <QList>

namespace qb {

// The history of the lived scenario, which the quiet, resolving and moderated worlds start from too.
// Every time is given back from `now`.
class MockLivedSeeds {
public:
    static QList<MockFriend> friends(Timestamp now);
    static QList<MockOutboxLetter> outbox(Timestamp now);
    static QHash<QString, MockSentReplyLink> sentReplyLinks();
    static QList<LibraryShare> library(Timestamp now);
    static QList<LibraryShare> simulated(Timestamp now);
};

} // namespace qb
