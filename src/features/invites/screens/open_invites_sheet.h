#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

// The card to open over the invites' home card.
enum class InviteDoor { create, accept };

// Shows the invites' home card over the frame above `context` (with a door, that card over it) and returns
// at once; `onAccepted` runs after an invite has been accepted in the sheet. `context` lies below the
// invites scope. Every card works on that scope, which its sheet sees through the widget that opened it.
void openInvitesSheet(QWidget* context, std::optional<InviteDoor> door, std::function<void()> onAccepted);

} // namespace qb
