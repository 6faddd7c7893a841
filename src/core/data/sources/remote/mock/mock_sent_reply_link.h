#pragma once

#include <QString>

namespace qb {

// The received share that a sent letter answers, with that share's media name.
struct MockSentReplyLink {
    QString replyToId;
    QString replyToMediaName;

    bool operator==(const MockSentReplyLink&) const = default;
};

} // namespace qb
