#pragma once

#include "features/mail/models/correspondents_response.h"

#include <QByteArray>
#include <QList>

namespace qb {

// A friend row whose friendship began `minutes` after the epoch, so rows sort by that number.
inline Correspondent friendRow(const char* id, const char* name, const char* username, qint64 minutes,
                               bool isNew = false)
{
    Correspondent row;
    row.id = QString::fromLatin1(id);
    row.name = QString::fromLatin1(name);
    row.username = QString::fromLatin1(username);
    row.becameFriendsAt = Timestamp::fromMicros(minutes * 60'000'000, false);
    row.isNew = isNew;
    return row;
}

inline Correspondent selfRow(bool isNew = false)
{
    Correspondent row = friendRow("me", "You", "you", 0, isNew);
    row.isSelf = true;
    return row;
}

// The correspondents list as the back end sends it.
inline QByteArray bookBody(const Correspondent& self, const QList<Correspondent>& friends)
{
    return QByteArray::fromStdString(CorrespondentsResponse{self, friends}.toJson().dump());
}

} // namespace qb
