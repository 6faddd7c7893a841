#pragma once

#include "core/utils/controllers/state_controller.h"
#include "core/utils/controllers/state_type.h"

namespace qb {

// A controller of application settings (theme, locale, track lens). S carries `stateType` and `error`
// and a `copyWith(S::Changes)`. Each operation passes loading, then failure with the error when it
// fails, and always ends idle; a stored error stays until the next failure replaces it.
template <class S> class SettingsStateController : public StateController<S> {
protected:
    using StateController<S>::StateController;

    [[nodiscard]] QCoro::Task<> runSetting(QString name, std::function<OpTask<>()> body)
    {
        return this->run(
            std::move(name),
            [this, body = std::move(body)] {
                this->setState(this->state().copyWith({.stateType = StateType::loading}));
                return body();
            },
            [this](std::exception_ptr error) {
                this->setState(this->state().copyWith({.stateType = StateType::failure, .error = error}));
            },
            [this] { this->setState(this->state().copyWith({.stateType = StateType::idle})); });
    }
};

} // namespace qb
