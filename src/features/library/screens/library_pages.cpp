#include "features/library/screens/library_pages.h"

#include "core/app/router/page_registry.h"
#include "core/utils/async/spawn_detached.h"
#include "features/library/scope/library_scope.h"
#include "features/library/screens/library_screen_ui.h"

namespace qb {

namespace {

const QString kLibrary = QStringLiteral("library");

// Starts a visit operation on the library above `screen`, while the screen is there.
std::function<void()> visitStep(QPointer<LibraryScreenUi> screen, QCoro::Task<> (LibraryScope::*step)())
{
    return [screen, step] {
        if (screen)
            spawnDetached(std::invoke(step, LibraryScope::scopeControllerOf(screen)), QStringLiteral("library visit"));
    };
}

} // namespace

void addLibraryPages(PageRegistry& pages, LibraryShellFrame frame)
{
    pages.add(kLibrary, [frame = std::move(frame)](const PageRequest& request) -> QWidget* {
        // Made under the host, so it reads the texts and the library above it from the start.
        auto* screen = new LibraryScreenUi(frame.reselection(request.host), request.host);
        return frame.visits(screen, visitStep(screen, &LibraryScope::beginVisit),
                            visitStep(screen, &LibraryScope::endVisit));
    });
}

} // namespace qb
