#pragma once

#include "toolkit/scope.h"

#include <memory>

namespace qb {

class MorphFlight;

// Which side of a flight the shared elements below stand on. It passes on every frame of the flight's
// controller, so elements can hide while their id travels.
class SharedSideScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "SharedSide";
    static constexpr ScopeReach reach = ScopeReach::frame;

    SharedSideScope(QWidget* host, const std::shared_ptr<MorphFlight>& flight, bool isTarget);

    std::shared_ptr<MorphFlight> flight() const { return _flight.lock(); }
    bool isTarget() const { return _isTarget; }

Q_SIGNALS:
    void frame();

private:
    std::weak_ptr<MorphFlight> _flight;
    bool _isTarget;
};

} // namespace qb
