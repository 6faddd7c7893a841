#pragma once

#include <QString>

namespace qb {

// The tag under which a correspondent's avatar flies between the book's row and the conversation.
inline QString conversationHeroTag(const QString& id)
{
    return QStringLiteral("correspondent-avatar-") + id;
}

} // namespace qb
