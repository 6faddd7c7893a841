/*
 * Holds a settings page's title and back button state, and signals each one separately.
 */
#include "features/profile/screens/settings_page_scope.h"

namespace qb {

SettingsPageScope::SettingsPageScope(QWidget* host, QString title, bool showsBack)
    : Scope(host, scopeName), _title(std::move(title)), _showsBack(showsBack)
{
}

void SettingsPageScope::setTitle(const QString& title)
{
    // An equal title is dropped, so listeners don't lay out again when nothing changed.
    if (title == _title)
        return;
    _title = title;
    Q_EMIT titleChanged();
}

void SettingsPageScope::setShowsBack(bool showsBack)
{
    if (showsBack == _showsBack)
        return;
    _showsBack = showsBack;
    Q_EMIT showsBackChanged();
}

} // namespace qb
