/*
 * Joins a conversation's scope and its body on one page, with the body filling the page to its
 * edges.
 */
#include "features/mail/conversation/screens/conversation_screen.h"

#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/conversation_ui.h"

#include <QVBoxLayout>

namespace qb {

// Scope and body are made from the _correspondent member, as the parameter has been moved from;
// the member must therefore stay declared before them.
ConversationScreen::ConversationScreen(std::shared_ptr<LarkMoorAPI> api, Correspondent correspondent, QWidget* parent)
    : QWidget(parent), _correspondent(std::move(correspondent)),
      _scope(new ConversationScope(this, std::move(api), _correspondent.id)), _ui(new ConversationUI(_correspondent))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_ui);
}

} // namespace qb
