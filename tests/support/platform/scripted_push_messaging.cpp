#include "support/platform/scripted_push_messaging.h"

#include <QCoroSignal>

namespace qb {

void ScriptedPushMessaging::release()
{
    held = false;
    Q_EMIT released();
}

QCoro::Task<PushAuthorization> ScriptedPushMessaging::requestPermission()
{
    ++_permissionAsks;
    if (held)
        co_await qCoro(this, &ScriptedPushMessaging::released);
    co_return permission;
}

QCoro::Task<std::optional<QString>> ScriptedPushMessaging::getToken()
{
    ++_tokenAsks;
    // A copy: the script answers the same token every time.
    std::optional<QString> answer = token;
    co_return answer;
}

} // namespace qb
