#pragma once

#include <QList>
#include <QString>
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

// Whether the focused `stop` shows that it has the focus: the kit's ring, or a text editor's caret.
bool showsFocus(const QWidget* stop);

// Why a person would not see all of `stop` now: it is hidden, something it lies in cuts part of it off (a
// scroll view's viewport, the window), or something stacked above it paints over part of it (a pinned
// header, a floating bar, an overlay, the caption buttons). Empty when it is wholly seen.
QString unseenBecause(const QWidget* stop);

// The controls inside `scope` that take Tab and that a person sees (nothing cuts off or covers their centre),
// in no order. A scroll view or an overlay entry holding such controls is none of them, nor is `scope` itself.
QList<QWidget*> seenTabStops(QWidget* scope);

// A widget named for a failure message: its class and what assistive technology calls it.
QString stopName(QWidget* widget);

} // namespace qb
