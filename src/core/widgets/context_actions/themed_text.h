#pragma once

#include "toolkit/text_style.h"

#include <QString>

class QWidget;

namespace qb {

class KitText;
struct TextTheme;

// One line of plain text in a slot of one tone of the application's text theme (as AppThemeContext gives
// them), read at paint time so it follows theme changes.
KitText* themedText(const QString& text, const TextTheme& (*tone)(const QWidget*), TextStyle TextTheme::*slot);

} // namespace qb
