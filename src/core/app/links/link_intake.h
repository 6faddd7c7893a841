#pragma once

#include "core/app/links/invite_link.h"
#include "core/app/links/link_intake_subscription.h"
#include "core/utils/notifiers/value_notifier.h"

#include <QCoroAsyncGenerator>
#include <QUrl>
#include <optional>

namespace qb {

// Takes in the links the system opens the application with and keeps the latest valid invite link
// until a view takes it, so a link that arrives before anyone is signed in waits for the shell.
class LinkIntake {
public:
    LinkIntake();
    ~LinkIntake();
    LinkIntake(const LinkIntake&) = delete;
    LinkIntake& operator=(const LinkIntake&) = delete;

    // Reads `stream` from now on; a stream read before ends at once. The stream must allow being
    // destroyed wherever it waits: it awaits Tasks only through `detached`, results through a
    // SharedResult. A failure of the stream is logged and ends it.
    void attach(QCoro::AsyncGenerator<QUrl> stream);
    // An invite link becomes the pending one (listeners hear of it only when its token is another
    // one); anything else is logged and dropped.
    void offer(const QUrl& uri);
    // The pending link, which is cleared.
    std::optional<InviteLink> takeInvite();

    const ValueNotifier<std::optional<InviteLink>>& pending() const { return _pending; }

private:
    LinkIntakeSubscription _listen(QCoro::AsyncGenerator<QUrl> stream);

    ValueNotifier<std::optional<InviteLink>> _pending{std::nullopt};
    std::optional<LinkIntakeSubscription> _subscription;
};

} // namespace qb
