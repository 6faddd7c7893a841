#pragma once

#include <QObject>

class QSocketNotifier;

namespace qb {

// SIGTERM (log-out, shut-down), SIGINT (Ctrl+C) and SIGHUP (a closed terminal) as a Qt signal in the
// event loop. The handler only reads the monotonic clock and writes it with the signal's number to a socket
// pair, which is all a handler may safely do; a notifier reads them in the loop, which may have been busy
// meanwhile. One per process. Until `deliver()`, a stop signal ends the
// process as it would without a handler: start-up may be stuck in a call that never returns, with nothing
// of the user's to keep yet. A second stop signal while the first is handled ends the process too, so a
// stuck stop can still be ended.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    // The system's own handling again.
    ~StopSignals() override;

    // From now on a stop signal reaches `received` through the event loop.
    void deliver();

Q_SIGNALS:
    // `agoMicros`: how long before this the signal came.
    void received(int number, qint64 agoMicros);

private:
    void _read();

    QSocketNotifier* _notifier = nullptr;
};

} // namespace qb
