// Invite links.
#include "core/data/sources/remote/lark_moor_api.h"
#include "features/invites/models/pending_invite.h"

#include "core/data/sources/remote/rest_core.h"

namespace qb {

namespace {

const QString invites = QStringLiteral("/invites/v1");

} // namespace

QCoro::AsyncGenerator<QList<PendingInvite>> LarkMoorAPI::watchPendingInvites(bool fresh) const
{
    // Not a coroutine: the core's generator is handed on as it is.
    return _core->watchItems<PendingInvite>(invites, PendingInvite::fromJson, fresh);
}

QCoro::Task<PendingInvite> LarkMoorAPI::createInvite(std::optional<qint64> usageLimit) const
{
    // Starts as an object because a default JsonValue is null: without a limit the body is {}, and
    // with a limit of 5 it is {"usageLimit":5}.
    JsonValue body = JsonValue::object();
    if (usageLimit)
        body["usageLimit"] = *usageLimit;
    const PendingInvite invite =
        co_await _core->fetch<PendingInvite>(QStringLiteral("POST"), invites, PendingInvite::fromJson, body);
    Log::info(QStringLiteral("[LarkMoorAPI] Invite created: ") + invite.id);
    co_return invite;
}

QCoro::Task<> LarkMoorAPI::revokeInvite(QString inviteId) const
{
    // No slash is added between the two parts, so idSegment has to supply it. The id is not moved,
    // as the log line below still needs it.
    const QString path = invites + idSegment(inviteId);
    co_await _send(QStringLiteral("DELETE"), path);
    Log::info(QStringLiteral("[LarkMoorAPI] Invite revoked: ") + inviteId);
}

QCoro::Task<> LarkMoorAPI::acceptInvite(QString token) const
{
    // The token goes in the body, and the log line leaves it out.
    co_await _send(QStringLiteral("POST"), invites + QStringLiteral("/accept"),
                   jsonMember("token", token.toStdString()));
    Log::info(QStringLiteral("[LarkMoorAPI] Invite accepted"));
}

} // namespace qb
