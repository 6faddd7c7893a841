#pragma once

class QWidget;

namespace qb {

// Keeps a decorative widget, and everything inside it, out of what assistive technology reads: it is
// announced as an invisible node without a role, a name or children.
void hideFromAccessibility(QWidget* widget);
bool hiddenFromAccessibility(const QWidget* widget);

} // namespace qb
