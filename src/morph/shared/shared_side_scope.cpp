/*
 * Repeats the changes of a flight's controller as its own frame signal, and holds the flight
 * weakly so the scope does not keep it alive.
 */
#include "morph/shared/shared_side_scope.h"

#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"

namespace qb {

SharedSideScope::SharedSideScope(QWidget* host, const std::shared_ptr<MorphFlight>& flight, bool isTarget)
    : Scope(host, scopeName), _flight(flight), _isTarget(isTarget)
{
    connect(&flight->controller(), &MorphController::changed, this, &SharedSideScope::frame);
}

} // namespace qb
