#pragma once

#include "core/widgets/context_actions/context_menu_action.h"
#include "features/mail/models/correspondent.h"

#include <QCoroTask>
#include <QList>
#include <functional>

class QWidget;

namespace qb {

class MailScope;

// A correspondent's secondary actions, in order: send a track, pin or unpin, and for a friend report and
// block. Pinning goes through `scope` without waiting; report opens the report sheet, which offers the
// same block as the menu.
QList<ContextMenuAction> correspondentActions(QWidget* context, MailScope* scope, const Correspondent& correspondent,
                                              std::function<void()> onSendTrack);

// Asks, then blocks through `scope`: true when the person was blocked (with a medium haptic); on a
// failure "Couldn't block" shows while `context` is still there. A dismissed question is a no.
[[nodiscard]] QCoro::Task<bool> blockCorrespondent(QWidget* context, MailScope* scope, Correspondent correspondent);

} // namespace qb
