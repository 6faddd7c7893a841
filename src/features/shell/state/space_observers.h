#pragma once

#include <QList>
#include <functional>

namespace qb {

class NavigatorObserver;

// The observers of a space's single-stack navigator and how to let them go.
struct SpaceObservers {
    QList<NavigatorObserver*> observers;
    std::function<void()> release;
};

} // namespace qb
