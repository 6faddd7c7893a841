#pragma once

#include "core/utils/async/shared_result.h"
#include "http_middleware/http_request.h"
#include "http_middleware/streamed_response.h"
#include "platform/held_reply.h"

#include <QList>
#include <QMetaObject>
#include <memory>

class QNetworkReply;

namespace qb {

class QueuedByteStream;

// Turns a QNetworkReply into a streamed response: waits for the head (after the redirects that are
// followed), then feeds the body stream chunk by chunk. The body stream owns the reader and the
// reader holds the reply: dropping the response stops and deletes the reply.
class ReplyReader : public std::enable_shared_from_this<ReplyReader> {
public:
    // Takes over `reply`, which answers `request`.
    [[nodiscard]] static QCoro::Task<StreamedResponse> read(QNetworkReply* reply, HttpRequest request);
    ~ReplyReader();

    void abort();

private:
    ReplyReader(QNetworkReply* reply, HttpRequest request);
    void _connect();
    void _disconnect();
    void _onMetaData();
    void _onReadyRead();
    void _onFinished();
    void _onDestroyed();
    void _settleHead();
    void _failHead(std::exception_ptr error);

    HeldReply _reply;
    HttpRequest _request;
    std::weak_ptr<QueuedByteStream> _body;
    // Present until the head is settled.
    std::shared_ptr<SharedResult<StreamedResponse>> _head;
    QList<QMetaObject::Connection> _connections;
};

} // namespace qb
