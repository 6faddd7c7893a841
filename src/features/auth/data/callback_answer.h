#pragma once

#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

namespace qb {

// The answer to one request of the loopback listener, given at most once. The browser may have left by
// then: Qt deletes a closed connection's socket and its responder would write to it, so the socket is
// checked first and a closed one gets nothing.
class CallbackAnswer {
public:
    explicit CallbackAnswer(QHttpServerResponder&& responder);

    // 302 to `location`, not to be cached.
    void redirect(const QUrl& location);
    // The status with an empty body.
    void reject(QHttpServerResponder::StatusCode status);
    bool answered() const { return _answered; }

private:
    bool _stillOpen();

    QHttpServerResponder _responder;
    QPointer<QTcpSocket> _socket;
    bool _answered = false;
};

} // namespace qb
