#pragma once

#include "core/utils/controllers/controller_base.h"

namespace qb {

// A controller holding one immutable state value S (with operator==), replaced whole by setState.
template <class S> class StateController : public ControllerBase {
public:
    const S& state() const { return _state; }

protected:
    explicit StateController(S initial) : _state(std::move(initial)) {}

    // Every replacement, an equal one too: the observer hears of it first, then the state is stored,
    // then listeners are told unless the controller is disposed. Views that want fewer layouts follow
    // the state through a coalescing view subscription.
    void setState(S next)
    {
        reportStateChange(typeid(S));
        _state = std::move(next);
        if (!isDisposed())
            Q_EMIT stateChanged();
    }

private:
    S _state;
};

} // namespace qb
