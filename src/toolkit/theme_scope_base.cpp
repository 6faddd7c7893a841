#include "toolkit/theme_scope_base.h"

namespace qb {

ThemeScopeBase::ThemeScopeBase(QWidget* host) : Scope(host, scopeName)
{
}

} // namespace qb
