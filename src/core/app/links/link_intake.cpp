/*
 * Turns a stream of opened links into one pending invite. attach starts a coroutine that passes
 * each link to offer, which stores a valid invite, and takeInvite empties the slot.
 */
#include "core/app/links/link_intake.h"

#include "core/utils/logging/log.h"
#include "json/app_exception.h"

namespace qb {

LinkIntake::LinkIntake() = default;

LinkIntake::~LinkIntake() = default;

void LinkIntake::attach(QCoro::AsyncGenerator<QUrl> stream)
{
    // The new reader starts running inside _listen, before emplace would drop the old one, so the
    // old one must be destroyed first.
    _subscription.reset();
    _subscription.emplace(_listen(std::move(stream)));
}

void LinkIntake::offer(const QUrl& uri)
{
    const std::optional<InviteLink> link = InviteLink::parse(uri);
    if (!link) {
        // A foreign link may carry credentials in its user info, query or fragment.
        Log::warning(QStringLiteral("[LinkIntake] Not an invite link: %1")
                         .arg(uri.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
        return;
    }
    Log::info(QStringLiteral("[LinkIntake] Invite link received"));
    _pending.set(link);
}

std::optional<InviteLink> LinkIntake::takeInvite()
{
    // Copied before clearing, since set empties the slot; a second call returns none.
    std::optional<InviteLink> taken = _pending.value();
    _pending.set(std::nullopt);
    return taken;
}

LinkIntakeSubscription LinkIntake::_listen(QCoro::AsyncGenerator<QUrl> stream)
{
    try {
        QCORO_FOREACH(const QUrl& uri, stream)
        {
            offer(uri);
        }
    } catch (const AppException& error) {
        // Other exception types are not caught here and go to the subscription's
        // unhandled_exception.
        Log::warning(QStringLiteral("[LinkIntake] Link stream failed: %1").arg(error.toString()));
    }
}

} // namespace qb
