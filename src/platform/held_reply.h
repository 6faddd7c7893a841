#pragma once

#include "core/utils/async/shared_result.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

class QNetworkReply;

namespace qb {

// A network reply our code holds, and the one way it ends one early. Ending lets go of the reply: it is
// deleted on a later pass of the event loop, which stops a transfer still running and drops whatever Qt
// still had queued for it. It never calls abort(): in Qt 6.4 that sets an error of its own, and a failure
// already on its way from the network thread then arrives as a second one, which Qt refuses with
// "Internal problem, this method must only be called once". So a reply ends once, by itself or by us.
class HeldReply {
public:
    explicit HeldReply(QNetworkReply* reply);
    // Ends the reply if it is still running, and lets go of it either way.
    ~HeldReply();
    HeldReply(const HeldReply&) = delete;
    HeldReply& operator=(const HeldReply&) = delete;

    // Null once ended or deleted.
    QNetworkReply* get() const { return _reply; }
    QNetworkReply* operator->() const { return _reply; }
    explicit operator bool() const { return bool(_reply); }
    bool isRunning() const;
    // Resumes when the reply finishes (true), or once it has been ended or deleted first (false).
    [[nodiscard]] QCoro::Task<bool> finished() const;
    // A reply that has finished is only let go of. Whoever awaits `finished()` resumes on a later pass of
    // the event loop, not inside the caller (often a destructor, or a signal of the reply itself).
    void end();

private:
    QPointer<QNetworkReply> _reply;
    std::shared_ptr<SharedResult<bool>> _ended;
    QMetaObject::Connection _finished;
};

} // namespace qb
