#pragma once

#include <QObject>

class QSocketNotifier;

namespace qb {

// SIGTERM (log-out, shut-down), SIGINT (Ctrl+C) and SIGHUP (a closed terminal) as a Qt signal in the
// event loop. The handler only writes the signal's number to a socket pair, which is all a handler may
// safely do; a notifier reads it in the loop. One per process; a second stop signal while the first is
// handled ends the process as it would have without one, so a stuck stop can still be ended, and so does
// a first one before the event loop has run, when nothing would read it.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    // The system's own handling again.
    ~StopSignals() override;

Q_SIGNALS:
    void received(int number);

private:
    void _read();

    QSocketNotifier* _notifier = nullptr;
};

} // namespace qb
