#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QWidget;

namespace qb {

class WindowInput;

// The widgets Tab reaches from the focus now, in order, once round (at most `limit` stops). A sheet's
// modal entry, which takes the focus itself when its sheet opens, is not a stop: Tab goes on into the card.
QList<QWidget*> tabRound(WindowInput& input, int limit = 40);

// Tabs on from the focus now until `past` holds for the focus, or for `limit` stops, and names each stop
// that showed nothing there: neither the kit's focus ring nor a caret in a text editor (whose field shows
// its focus). Empty when every stop was seen.
QStringList stopsShowingNothing(WindowInput& input, const std::function<bool(QWidget*)>& past, int limit = 60);

} // namespace qb
