#include "features/library/scope/library_scope.h"

#include "core/app/l10n/app_localizations.h"
#include "features/library/state/query/library_vibe_terms.h"

namespace qb {

LibraryScope::LibraryScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api)
    : ControllerScope(host, std::in_place, std::move(api))
{
    start(&LibraryStateController::loadLibrary);
}

void LibraryScope::search(const QString& text)
{
    const Language language = AppLocalizations::of(host()).language();
    controller().search(text, [language](const QString& term) { return resolveVibeTerm(term, language); });
}

void LibraryScope::clearSearch()
{
    controller().clearSearch();
}

QCoro::Task<> LibraryScope::refresh()
{
    return controller().refresh();
}

QCoro::Task<> LibraryScope::loadLibrary()
{
    return controller().loadLibrary();
}

void LibraryScope::setView(LibraryView view)
{
    controller().setView(view);
}

void LibraryScope::toggleSortDirection()
{
    controller().toggleSortDirection();
}

QCoro::Task<> LibraryScope::beginVisit()
{
    return controller().beginVisit();
}

QCoro::Task<> LibraryScope::endVisit()
{
    return controller().endVisit();
}

QCoro::Task<> LibraryScope::markListened(QString id)
{
    return controller().markListened(std::move(id));
}

QCoro::Task<> LibraryScope::react(QString id, Reaction reaction, std::optional<QString> message)
{
    return controller().react(std::move(id), reaction, std::move(message));
}

QCoro::Task<> LibraryScope::resetReaction(QString id)
{
    return controller().resetReaction(std::move(id));
}

QCoro::Task<> LibraryScope::toggleArchive(QString id)
{
    return controller().toggleArchive(std::move(id));
}

void LibraryScope::markArrivalsSeen()
{
    controller()._foldArrivals();
}

} // namespace qb
