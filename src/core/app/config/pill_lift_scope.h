#pragma once

#include "core/app/config/pill_lift_controller.h"
#include "toolkit/scope.h"

#include <memory>

namespace qb {

// Publishes the pill-lift controller to the view tree; modeChanged follows the controller.
class PillLiftScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "PillLift";

    PillLiftScope(QWidget* host, std::shared_ptr<PillLiftController> controller);

    PillLiftController& controller() const { return *_controller; }

    // The mode of the nearest scope; byPlace without one.
    static PillLiftMode modeOf(const QWidget* from);
    // Throws ScopeError without a scope.
    static PillLiftController& controllerOf(const QWidget* from);

Q_SIGNALS:
    void modeChanged();

private:
    std::shared_ptr<PillLiftController> _controller;
};

} // namespace qb
