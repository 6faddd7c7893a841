/*
 * Names the tabs through a table indexed by the enum value, so both must keep the same order.
 */
#include "features/bottom_bar/state/shell_tab.h"

#include <array>

namespace qb {

QString ShellTab::name() const
{
    static constexpr std::array<const char*, kCount> names = {"library", "mail", "profile"};
    return QString::fromLatin1(names[_value]);
}

QString ShellTab::toString() const
{
    return QStringLiteral("ShellTab.") + name();
}

} // namespace qb
