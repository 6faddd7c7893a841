#pragma once

#include "core/app/links/invite_link.h"
#include "toolkit/scope.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

namespace qb {

class LinkIntake;

// Takes the invite links the application is opened with from the container's intake, asks the user,
// accepts through the invites scope above it and then shows the new friend: the mail book refreshes, the
// mail tab is selected and a toast confirms. It has no look: it sits hidden below the invites, mail and
// tab bar scopes of the shell and the frame's overlay and toaster. A link already pending when it starts
// (the one the application was opened with) is taken after the first frame.
class InviteLinkHandler : public QWidget {
    Q_OBJECT
public:
    explicit InviteLinkHandler(QWidget* parent = nullptr);
    ~InviteLinkHandler() override;

private:
    class Placement;

    // Follows the intake of the container above, when that is another one than the one followed.
    void _follow();
    void _onPending();
    // One link after the other, each asked about and answered before the next one's dialog opens.
    QCoro::Task<> _drain();
    void _showOutcome(bool accepted);
    // Below the invites scope, where the shell put it.
    bool _mounted() const;

    std::unique_ptr<Placement> _placement;
    std::shared_ptr<LinkIntake> _intake;
    QMetaObject::Connection _listening;
    QList<InviteLink> _taken;
    bool _draining = false;
};

} // namespace qb
