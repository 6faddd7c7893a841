#pragma once

#include "core/utils/controllers/controller_base.h"
#include "core/utils/controllers/controller_observer.h"

#include <memory>
#include <type_traits>

namespace qb {

// The one way to make a controller: shared, deleted through deleteLater when the last holder (its
// owner or its queue runner) lets go, and reported to the observer once made.
template <class C, class... Args> std::shared_ptr<C> makeController(Args&&... args)
{
    static_assert(std::is_base_of_v<ControllerBase, C>);
    std::shared_ptr<C> controller(new C(std::forward<Args>(args)...), [](C* c) { c->deleteLater(); });
    ControllerObserver::created(*controller);
    return controller;
}

} // namespace qb
