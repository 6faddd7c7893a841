/*
 * Passes the mail book's operations from the widgets to the controller that the base class holds.
 * Construction also starts the first load, so a view need not ask for it. The methods add no
 * logic: each returns the controller's own task or calls straight through.
 */
#include "features/mail/scope/mail_scope.h"

namespace qb {

// The in-place tag passes the API on as the controller's constructor argument.
MailScope::MailScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api)
    : ControllerScope(host, std::in_place, std::move(api))
{
    start(&MailStateController::loadMail);
}

QCoro::Task<> MailScope::loadMail()
{
    return controller().loadMail();
}

QCoro::Task<> MailScope::refresh()
{
    return controller().refresh();
}

QCoro::Task<> MailScope::beginVisit()
{
    return controller().beginVisit();
}

QCoro::Task<> MailScope::endVisit()
{
    return controller().endVisit();
}

QCoro::Task<> MailScope::togglePin(QString id)
{
    return controller().togglePin(std::move(id));
}

QCoro::Task<bool> MailScope::blockCorrespondent(QString id)
{
    return controller().blockCorrespondent(std::move(id));
}

void MailScope::markConversationSeen(const QString& id)
{
    controller().markConversationSeen(id);
}

void MailScope::search(const QString& query)
{
    controller().search(query);
}

void MailScope::clearSearch()
{
    controller().clearSearch();
}

} // namespace qb
