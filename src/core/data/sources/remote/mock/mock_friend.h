#pragma once

#include "core/data/models/timestamp.h"

#include <QString>

namespace qb {

// One of the mock world owner's friends, as the friends directory lists them.
struct MockFriend {
    Timestamp becameFriendsAt;
    QString id; // "user-" and the lower-cased given name
    QString name;
    QString username;

    bool operator==(const MockFriend&) const = default;
};

} // namespace qb
