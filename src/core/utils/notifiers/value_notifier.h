#pragma once

#include "core/utils/notifiers/notifier.h"

#include <utility>

namespace qb {

// A value that tells its listeners when it becomes another one; setting an equal value does nothing.
template <class T> class ValueNotifier : public Notifier {
public:
    explicit ValueNotifier(T initial, QObject* parent = nullptr) : Notifier(parent), _value(std::move(initial)) {}

    const T& value() const { return _value; }

    void set(T next)
    {
        if (next == _value)
            return;
        _value = std::move(next);
        Q_EMIT changed();
    }

private:
    T _value;
};

} // namespace qb
