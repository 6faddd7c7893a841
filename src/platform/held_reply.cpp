/*
 * Turns the ways a reply can end into one shared result: true when it finishes, false when it is
 * deleted or let go first.
 */
#include "platform/held_reply.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace qb {

HeldReply::HeldReply(QNetworkReply* reply) : _reply(reply), _ended(SharedResult<bool>::create())
{
    if (reply->isFinished()) {
        _ended->resolve(true);
        return;
    }
    // The lambdas hold the result, not this object, so they stay valid after it is gone.
    _finished = QObject::connect(reply, &QNetworkReply::finished, [ended = _ended] { ended->resolve(true); });
    // The manager deletes its replies with it.
    QObject::connect(reply, &QObject::destroyed, [ended = _ended] { ended->resolve(false); });
}

HeldReply::~HeldReply()
{
    end();
}

bool HeldReply::isRunning() const
{
    return _reply && !_reply->isFinished();
}

QCoro::Task<bool> HeldReply::finished() const
{
    return _ended->wait();
}

void HeldReply::end()
{
    if (!_reply)
        return;
    // Cut first, so a finish arriving before the deferred deletion cannot resolve the result as
    // true.
    QObject::disconnect(_finished);
    std::exchange(_reply, nullptr)->deleteLater();
    if (!_ended->settled())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [ended = _ended] { ended->resolve(false); }, Qt::QueuedConnection);
}

} // namespace qb
