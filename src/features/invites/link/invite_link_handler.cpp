#include "features/invites/link/invite_link_handler.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/links/link_intake.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/sheets/confirmation_dialog.h"
#include "core/widgets/sheets/error_toast.h"
#include "desktop_kit/toaster.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/invites/invites_texts.h"
#include "features/invites/scope/invites_scope.h"
#include "features/mail/scope/mail_scope.h"

#include <QPointer>
#include <QTimer>

namespace qb {

// The container above may be another one after the handler or an ancestor of it moved.
class InviteLinkHandler::Placement : public ScopeLinkBase {
public:
    explicit Placement(InviteLinkHandler* handler) : ScopeLinkBase(handler), _handler(handler) {}

private:
    void placed() override { _handler->_follow(); }

    InviteLinkHandler* _handler;
};

InviteLinkHandler::InviteLinkHandler(QWidget* parent) : QWidget(parent), _placement(std::make_unique<Placement>(this))
{
    hide();
    // The shell that makes it may not be in its place yet; after the first frame it is.
    QTimer::singleShot(0, this, &InviteLinkHandler::_follow);
}

InviteLinkHandler::~InviteLinkHandler()
{
    // Now, not in ~QObject: by then the members a notification would reach are gone.
    disconnect(_listening);
}

void InviteLinkHandler::_follow()
{
    const auto* container = maybeScopeOf<DependencyInherited>(this);
    if (!container)
        return;
    std::shared_ptr<LinkIntake> intake = container->dependencies().links();
    if (intake == _intake)
        return;
    disconnect(_listening);
    _intake = std::move(intake);
    _listening = connect(&_intake->pending(), &Notifier::changed, this, &InviteLinkHandler::_onPending);
    QTimer::singleShot(0, this, &InviteLinkHandler::_onPending);
}

void InviteLinkHandler::_onPending()
{
    // Off its place the link stays in the intake for the shell that comes next.
    if (!_intake || !_mounted())
        return;
    // Taking clears the value, and the clearing notifies: that call finds nothing.
    std::optional<InviteLink> link = _intake->takeInvite();
    if (!link)
        return;
    _taken.append(std::move(*link));
    if (_draining)
        return;
    _draining = true;
    spawnDetached(_drain(), QStringLiteral("InviteLinkHandler"));
}

QCoro::Task<> InviteLinkHandler::_drain()
{
    QPointer<InviteLinkHandler> self = this;
    while (!_taken.isEmpty() && _mounted()) {
        const InviteLink link = _taken.takeFirst();
        const Language language = AppLocalizations::of(this).language();
        QCoro::Task<std::optional<bool>> asking =
            showConfirmationDialog(this, InvitesTexts::acceptQuestion(language), InvitesTexts::acceptMessage(language),
                                   InvitesTexts::accept(language), InvitesTexts::notNow(language));
        const std::optional<bool> answer = co_await std::move(asking);
        if (!self)
            co_return;
        if (answer != true || !_mounted())
            continue;
        QCoro::Task<bool> accepting = InvitesScope::scopeControllerOf(this).acceptInvite(link.token);
        const bool accepted = co_await std::move(accepting);
        if (!self)
            co_return;
        if (_mounted())
            _showOutcome(accepted);
    }
    _draining = false;
}

void InviteLinkHandler::_showOutcome(bool accepted)
{
    const Language language = AppLocalizations::of(this).language();
    if (!accepted) {
        showErrorToast(this, InvitesTexts::acceptFailed(language));
        return;
    }
    // The new friend's row comes with the refresh; its outcome is the mail scope's own.
    spawnDetached(quietly(MailScope::scopeControllerOf(this).refresh()),
                  QStringLiteral("InviteLinkHandler mail refresh"));
    BottomBarScope::scopeControllerOf(this).setIndex(ShellTab(ShellTab::mail).index());
    KitToast toast;
    toast.title = InvitesTexts::accepted(language);
    Toaster::of(this).show(std::move(toast));
}

bool InviteLinkHandler::_mounted() const
{
    return maybeScopeOf<InvitesScope>(this) != nullptr;
}

} // namespace qb
