#include "core/utils/controllers/controller_observer.h"

namespace qb {

namespace {

// The observer's own failures are dropped: they must never disturb the controller.
template <class F> void notifyGuarded(F&& call) noexcept
{
    try {
        call(ControllerObserver::current());
    } catch (...) {
    }
}

} // namespace

void ControllerObserver::created(const ControllerBase& controller) noexcept
{
    notifyGuarded([&](ControllerObserver& o) { o.onCreate(controller); });
}

void ControllerObserver::disposed(const ControllerBase& controller) noexcept
{
    notifyGuarded([&](ControllerObserver& o) { o.onDispose(controller); });
}

void ControllerObserver::started(const OperationContext& context)
{
    current().onOperation(context);
}

void ControllerObserver::changed(const ControllerBase& controller, const std::type_info& stateType) noexcept
{
    notifyGuarded([&](ControllerObserver& o) { o.onChange(controller, stateType); });
}

void ControllerObserver::failed(const ControllerBase& controller, const std::exception_ptr& error) noexcept
{
    notifyGuarded([&](ControllerObserver& o) { o.onError(controller, error); });
}

ControllerObserver& ControllerObserver::fallback()
{
    static ControllerObserver silent;
    return silent;
}

} // namespace qb
