#pragma once

#include "features/shell/screens/space_projection_host.h"

namespace qb {

class PageFactory;
class SpaceNavigator;

// The mail tab: the mail space as one stack or as the book beside a conversation, with the avatar flying
// between a row and the conversation's header on the single stack.
class MailScreen : public SpaceProjectionHost {
    Q_OBJECT
public:
    MailScreen(SpaceNavigator& space, PageFactory* factory, QWidget* parent = nullptr);

    // The mail space's first page: the book.
    static PagePtr rootPage();
};

} // namespace qb
