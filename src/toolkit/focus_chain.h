#pragma once

#include <QList>

class QWidget;

namespace qb {

// Whether Tab stops at `widget` as things stand: it takes Tab, is enabled and shown, and is no stand-in
// for a focus proxy.
bool takesTab(const QWidget* widget);

// Puts `widgets` (those that take focus) right after `anchor` in the Tab order, in the given order: views
// made after their neighbours (rows built once their list is placed) are still read where they show.
void chainFocusAfter(QWidget* anchor, const QList<QWidget*>& widgets);

// For a part that reads its stops in an order of its own, as Tab is about to leave it: moves the focused
// widget to the end (or, going back, the start) of the part's stretch of the window's focus chain, so the
// order of what holds the part goes on from there to what follows (or precedes) the part, never back into it.
void focusToEdgeOf(QWidget* part, bool next);

} // namespace qb
