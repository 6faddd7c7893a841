#pragma once

#include "features/library/state/library_state_controller.h"
#include "toolkit/controller_scope.h"

namespace qb {

// Publishes the library to the signed-in shell: it makes and owns the controller, starts the first load
// and disposes of the controller when it goes. Views reach its operations through
// scopeControllerOf(view); the queued ones hand back the controller's Task.
class LibraryScope : public ControllerScope<LibraryScope, LibraryStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "library";

    LibraryScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api);

    // Vibe words are read in the language of the localisations above the scope at the time of the call.
    void search(const QString& text);
    void clearSearch();
    [[nodiscard]] QCoro::Task<> refresh();
    [[nodiscard]] QCoro::Task<> loadLibrary();
    void setView(LibraryView view);
    void toggleSortDirection();
    [[nodiscard]] QCoro::Task<> beginVisit();
    [[nodiscard]] QCoro::Task<> endVisit();
    [[nodiscard]] QCoro::Task<> markListened(QString id);
    [[nodiscard]] QCoro::Task<> react(QString id, Reaction reaction, std::optional<QString> message = std::nullopt);
    [[nodiscard]] QCoro::Task<> resetReaction(QString id);
    [[nodiscard]] QCoro::Task<> toggleArchive(QString id);
    // The arrivals join the list.
    void markArrivalsSeen();
};

} // namespace qb
