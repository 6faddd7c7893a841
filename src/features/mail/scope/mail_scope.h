#pragma once

#include "features/mail/state/mail_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

class LarkMoorAPI;

// Publishes the mail book to the views below its host: the state (`stateChanged`) and itself as the
// object whose methods start the controller's operations. It makes the controller, starts "load mail"
// (so the state is loading once the constructor returns) and disposes of the controller when it goes.
// Placed on any widget that holds the parts of the app that read the book.
class MailScope : public ControllerScope<MailScope, MailStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "mail";

    MailScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api);

    // The controller's operations, their Tasks handed back unawaited.
    [[nodiscard]] QCoro::Task<> loadMail();
    [[nodiscard]] QCoro::Task<> refresh();
    [[nodiscard]] QCoro::Task<> beginVisit();
    [[nodiscard]] QCoro::Task<> endVisit();
    [[nodiscard]] QCoro::Task<> togglePin(QString id);
    [[nodiscard]] QCoro::Task<bool> blockCorrespondent(QString id);
    void markConversationSeen(const QString& id);
    void search(const QString& query);
    void clearSearch();
};

} // namespace qb
