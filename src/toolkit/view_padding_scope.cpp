#include "toolkit/view_padding_scope.h"

namespace qb {

ViewPaddingScope::ViewPaddingScope(QWidget* host, QMarginsF padding) : Scope(host, scopeName), _padding(padding)
{
}

void ViewPaddingScope::setPadding(QMarginsF padding)
{
    if (padding == _padding)
        return;
    _padding = padding;
    Q_EMIT paddingChanged();
}

QMarginsF ViewPaddingScope::of(const QWidget* from)
{
    const ViewPaddingScope* scope = maybeScopeOf<ViewPaddingScope>(from);
    return scope ? scope->padding() : QMarginsF();
}

} // namespace qb
