#pragma once

#include "features/composer/models/composer_intent.h"

class QWidget;

namespace qb {

// Opens the composer for `intent` from a conversation's page and, once the sheet has closed and the page
// is still there, refreshes the conversation; a letter the user sent meanwhile is then brought into view,
// however far up the list stood.
void composeThenRefresh(QWidget* from, ComposerIntent intent);

// Starts a refresh of the conversation above `from` and drops its outcome; nothing without one.
void refreshConversation(QWidget* from);

} // namespace qb
