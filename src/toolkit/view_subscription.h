#pragma once

#include <QObject>
#include <functional>

namespace qb {

// How a view follows state it does not own (a controller's, a scope's): every notification asks for one
// apply at the end of the current turn of the event loop, so loading followed by success in one turn
// lays the view out once. Senders still notify every change; only the view coalesces. A member of the
// view: what is asked for and not yet applied dies with it.
class ViewSubscription : public QObject {
    Q_OBJECT
public:
    explicit ViewSubscription(std::function<void()> apply);

    // Asks for an apply after every `signal` of `sender`, while both live.
    template <class Sender, class Signal> void follow(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &ViewSubscription::schedule);
    }

    // Asks for one apply at the end of this turn; asking again before then changes nothing.
    void schedule();
    bool isScheduled() const { return _scheduled; }
    // Applies now what was asked for, for a view that must show the latest state at once.
    void flush();
    // Drops what was asked for, for a view that has just applied the latest state some other way.
    void cancel() { _scheduled = false; }

private:
    std::function<void()> _apply;
    bool _scheduled = false;
};

} // namespace qb
