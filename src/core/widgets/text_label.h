#pragma once

class QLabel;
class QWidget;

namespace qb {

struct TextStyle;

// A label for texts the kit writes itself, shown as plain text.
QLabel* plainTextLabel(QWidget* parent);
// The style's font, and its colour as the label's text colour (the palette's own without one).
void applyTextStyle(QLabel* label, const TextStyle& style);

} // namespace qb
