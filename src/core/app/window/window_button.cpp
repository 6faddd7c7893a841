/*
 * Builds the printed form by putting the enum's type name before the value's name.
 */
#include "core/app/window/window_button.h"

namespace qb {

QString toString(WindowButton button)
{
    return QStringLiteral("WindowButton.") + toName(button);
}

QString toString(WindowButtonGrammar grammar)
{
    return QStringLiteral("WindowButtonGrammar.") + toName(grammar);
}

} // namespace qb
