#pragma once

#include "features/mail/models/correspondent.h"

#include <QList>

namespace qb {

// The mail book split into the user's own row and the friends, in the order received.
struct CorrespondentsResponse {
    Correspondent self;
    QList<Correspondent> friends;

    // The first own row is the self row; every other row is a friend (a second own row is dropped).
    // Without an own row: FormatError "correspondents items must contain the self row".
    static CorrespondentsResponse fromItems(const QList<Correspondent>& items);
    // {"items": [the self row, then the friends]}
    JsonValue toJson() const;
};

} // namespace qb
