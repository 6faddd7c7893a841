/*
 * Fills the dependency container from the mock stack, publishes it on the host, and places and
 * settles the view under test.
 */
#include "support/ui/screen/screen_host.h"

#include "core/di/dependency_inherited.h"
#include "support/borrowed.h"

#include <QCoreApplication>

namespace qb {

using namespace std::chrono_literals;

ScreenHost::ScreenHost()
{
    dependencies->localStorage.set(preferences);
    dependencies->tokenStorage.set(tokens);
    dependencies->httpFactory.set(factory);
    dependencies->api.set(sharedApi());
    dependencies->cacheDatabase.set(database);
    dependencies->networkCache.set(cache);
    dependencies->draftStore.set(drafts);
    dependencies->localTraces.set(borrowed(traces));
    dependencies->environment.set(AppEnvironment::mock);
    dependencies->scenario.set(scenario);
    dependencies->links.set(links);
    new DependencyInherited(&host, dependencies);
    host.time().keepPaceWith([this] { return workersBusy(); });
}

void ScreenHost::TearDown()
{
    // The screen goes before the stack it works on is torn down. The guarded pointer is null if
    // the screen is already gone, and deleting null does nothing.
    delete _screen.data();
    // Delivers pending deleteLater() calls now, while the stack still stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MockStack::TearDown();
}

void ScreenHost::placeScreen(QWidget* screen)
{
    _screen = host.place(screen);
    settle();
}

void ScreenHost::settle()
{
    // Drained first, so the clock's 500 ms run after the store's work.
    drainStore();
    host.time().advance(500ms);
}

} // namespace qb
