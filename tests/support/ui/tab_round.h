#pragma once

#include <QList>

class QWidget;

namespace qb {

class WindowInput;

// The widgets Tab reaches from the focus now, in order, once round (at most `limit` stops). A sheet's
// modal entry, which takes the focus itself when its sheet opens, is not a stop: Tab goes on into the card.
QList<QWidget*> tabRound(WindowInput& input, int limit = 40);

} // namespace qb
