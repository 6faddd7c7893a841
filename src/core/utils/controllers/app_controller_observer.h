#pragma once

#include "core/utils/controllers/controller_observer.h"

#include <QString>

namespace qb {

// The application's observer of every controller: logs creation and disposal (verbose 6), operation
// starts (verbose 5, with a crash breadcrumb), state changes (verbose 1), and reports errors to the
// crash reporter. Stateless; one instance, installed once at start.
class AppControllerObserver final : public ControllerObserver {
public:
    static AppControllerObserver& instance();
    // Makes the instance the process's observer; never removed.
    static void install();

    // The controller label: the bare name outside operations, "<name>.<operation>" inside its own
    // operation, "<name> <- <runner>.<operation>" inside another controller's.
    static QString where(const ControllerBase& controller);

private:
    AppControllerObserver() = default;

    void onCreate(const ControllerBase& controller) override;
    void onDispose(const ControllerBase& controller) override;
    void onOperation(const OperationContext& context) override;
    void onChange(const ControllerBase& controller, const std::type_info& stateType) override;
    void onError(const ControllerBase& controller, const std::exception_ptr& error) override;
};

} // namespace qb
