#pragma once

#include "core/utils/controllers/op_task.h"

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>

namespace qb {

// An operation's error callback, plain or asynchronous; an asynchronous one is awaited inside the
// operation, so the done callback and the next operation wait for it.
class OnError {
public:
    using Async = std::function<OpTask<>(std::exception_ptr)>;
    using Plain = std::function<void(std::exception_ptr)>;

    OnError() = default;
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, OnError> && std::invocable<F&, std::exception_ptr>)
        OnError(F callback) // NOLINT(google-explicit-constructor): callers pass lambdas of either form
    {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, std::exception_ptr>, OpTask<>>) {
            _call = Async(std::move(callback));
        } else {
            Plain plain(std::move(callback));
            if (plain)
                _call = [plain = std::move(plain)](std::exception_ptr error) { return callPlain(plain, error); };
        }
    }

    explicit operator bool() const { return bool(_call); }
    OpTask<> operator()(std::exception_ptr error) const { return _call(std::move(error)); }

private:
    static OpTask<> callPlain(Plain plain, std::exception_ptr error)
    {
        plain(std::move(error));
        co_return;
    }

    Async _call;
};

} // namespace qb
