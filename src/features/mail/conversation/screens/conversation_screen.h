#pragma once

#include "features/mail/models/correspondent.h"

#include <QWidget>
#include <memory>

namespace qb {

class ConversationScope;
class ConversationUI;
class LarkMoorAPI;

// The page of one conversation: its scope, which lives exactly as long as the page, over the screen's body.
class ConversationScreen : public QWidget {
    Q_OBJECT
public:
    ConversationScreen(std::shared_ptr<LarkMoorAPI> api, Correspondent correspondent, QWidget* parent = nullptr);

    const Correspondent& correspondent() const { return _correspondent; }
    ConversationScope* scope() const { return _scope; }
    ConversationUI* ui() const { return _ui; }

private:
    Correspondent _correspondent;
    ConversationScope* _scope;
    ConversationUI* _ui;
};

} // namespace qb
