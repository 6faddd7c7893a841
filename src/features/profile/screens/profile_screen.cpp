/*
 * Lays the given space out edge to edge and puts a Last.fm scope on this screen once a container
 * above it has an API set.
 */
#include "features/profile/screens/profile_screen.h"

#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "features/profile/scope/lastfm_scope.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qb {

ProfileScreen::ProfileScreen(QWidget* space, QWidget* parent) : QWidget(parent), _space(space)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(space);
}

bool ProfileScreen::event(QEvent* event)
{
    // Tried on reparenting and polishing until it succeeds; while the scope exists, later moves
    // keep it.
    if (!_lastfm && (event->type() == QEvent::ParentChange || event->type() == QEvent::Polish)) {
        const auto* container = maybeScopeOf<DependencyInherited>(this);
        if (container && container->dependencies().api.isSet())
            _lastfm = new LastfmScope(this, container->dependencies().api());
    }
    return QWidget::event(event);
}

} // namespace qb
