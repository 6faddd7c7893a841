// The mail book, conversations and the block list.
#include "core/data/models/blocked_user.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondents_response.h"

#include "core/data/sources/remote/rest_core.h"

namespace qb {

namespace {

const QString correspondents = QStringLiteral("/mail/v2/correspondents");
const QString blocks = QStringLiteral("/mail/v1/blocks");

} // namespace

// Turns each list of rows into one book, so the caller gets as many books as the core yields
// lists. As a generator it does nothing until iterated, and the parse or transport errors of the
// inner watch surface in the caller's loop.
QCoro::AsyncGenerator<CorrespondentsResponse> LarkMoorAPI::watchCorrespondents(bool fresh) const
{
    // The generator is a named local so that it outlives every step of the loop, including the
    // suspension at co_yield.
    auto lists = _core->watchItems<Correspondent>(correspondents, Correspondent::fromJson, fresh);
    QCORO_FOREACH(const QList<Correspondent>& items, lists)
    {
        // A book without the user's own row fails with FormatError, delivered unchanged.
        CorrespondentsResponse book = CorrespondentsResponse::fromItems(items);
        co_yield book;
    }
}

// The id is taken by value because the body first runs when the caller iterates, by which time a
// referenced string could be gone.
QCoro::AsyncGenerator<QList<ConversationItem>> LarkMoorAPI::watchConversation(QString correspondentId, bool fresh) const
{
    const QString path = correspondents + idSegment(correspondentId) + QStringLiteral("/shares");
    auto lists = _core->watchItems<ConversationItem>(path, ConversationItem::fromJson, fresh);
    QCORO_FOREACH(QList<ConversationItem> items, lists)
    {
        co_yield items;
    }
}

QCoro::Task<> LarkMoorAPI::setCorrespondentPinned(QString correspondentId, bool pinned) const
{
    const QString path = correspondents + idSegment(correspondentId);
    co_await _send(QStringLiteral("PATCH"), path, jsonMember("pinned", pinned));
}

QCoro::AsyncGenerator<QList<BlockedUser>> LarkMoorAPI::watchBlocks() const
{
    return _core->watchItems<BlockedUser>(blocks, BlockedUser::fromJson);
}

// Blocking names the user in the body, while unblockUser puts the same user id into the path.
QCoro::Task<BlockedUser> LarkMoorAPI::blockUser(QString userId) const
{
    co_return co_await _core->fetch<BlockedUser>(QStringLiteral("POST"), blocks, BlockedUser::fromJson,
                                                 jsonMember("userId", userId.toStdString()));
}

QCoro::Task<> LarkMoorAPI::unblockUser(QString userId) const
{
    const QString path = blocks + idSegment(userId);
    co_await _send(QStringLiteral("DELETE"), path);
}

} // namespace qb
