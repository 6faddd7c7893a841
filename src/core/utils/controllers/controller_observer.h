#pragma once

#include "core/utils/process_service.h"

#include <exception>
#include <typeinfo>

namespace qb {

class ControllerBase;
struct OperationContext;

// The process-wide observer of controllers (AppControllerObserver in the application). The controller
// layer calls the static entries; all but `started` are guarded, so an observer that throws there is
// ignored. `started` runs inside the operation, before its body, and an exception from it fails the
// operation.
class ControllerObserver : public ProcessService<ControllerObserver> {
public:
    virtual ~ControllerObserver() = default;

    static void created(const ControllerBase& controller) noexcept;
    static void disposed(const ControllerBase& controller) noexcept;
    static void started(const OperationContext& context);
    static void changed(const ControllerBase& controller, const std::type_info& stateType) noexcept;
    static void failed(const ControllerBase& controller, const std::exception_ptr& error) noexcept;

    // Observes nothing: the state before the application installs its observer.
    static ControllerObserver& fallback();

protected:
    virtual void onCreate(const ControllerBase&) {}
    virtual void onDispose(const ControllerBase&) {}
    virtual void onOperation(const OperationContext&) {}
    virtual void onChange(const ControllerBase&, const std::type_info&) {}
    virtual void onError(const ControllerBase&, const std::exception_ptr&) {}
};

} // namespace qb
