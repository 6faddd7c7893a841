#pragma once

#include "core/di/state_error.h"

#include <optional>
#include <utility>

namespace qb {

// A field that one start-up step sets, exactly once, and everything else only reads afterwards.
template <class T> class SetOnce {
public:
    explicit SetOnce(const char* field) : _field(field) {}

    // Throws StateError when the field is set already.
    void set(T value)
    {
        if (_value)
            throw StateError::alreadyInitialized(_field);
        _value.emplace(std::move(value));
    }
    // Throws StateError while the field is unset.
    const T& operator()() const
    {
        if (!_value)
            throw StateError::notInitialized(_field);
        return *_value;
    }
    bool isSet() const { return _value.has_value(); }

private:
    const char* _field;
    std::optional<T> _value;
};

} // namespace qb
