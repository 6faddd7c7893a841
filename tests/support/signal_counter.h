#pragma once

#include <QObject>

namespace qb::testing {

// Counts the emissions of one signal while it lives.
class SignalCounter {
public:
    template <class Sender, class Signal> SignalCounter(const Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, &_receiver, [this] { ++_count; });
    }

    int count() const { return _count; }

private:
    QObject _receiver;
    int _count = 0;
};

} // namespace qb::testing
