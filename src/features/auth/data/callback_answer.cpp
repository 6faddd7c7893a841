#include "features/auth/data/callback_answer.h"

#include "core/utils/logging/log.h"

namespace qb {

CallbackAnswer::CallbackAnswer(QHttpServerResponder&& responder)
    : _responder(std::move(responder)), _socket(_responder.socket())
{
}

void CallbackAnswer::redirect(const QUrl& location)
{
    if (!_stillOpen())
        return;
    _responder.write(QByteArray(), {{"location", location.toEncoded()}, {"cache-control", "no-store"}},
                     QHttpServerResponder::StatusCode::Found);
}

void CallbackAnswer::reject(QHttpServerResponder::StatusCode status)
{
    if (!_stillOpen())
        return;
    _responder.write(status);
}

bool CallbackAnswer::_stillOpen()
{
    if (_answered)
        return false;
    _answered = true;
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState)
        return true;
    const QString reason = _socket ? _socket->errorString() : QStringLiteral("the connection is gone");
    Log::verbose(1, QStringLiteral("[BrowserSignIn] Browser left before the answer: ") + reason);
    return false;
}

} // namespace qb
