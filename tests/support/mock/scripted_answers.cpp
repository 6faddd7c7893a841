#include "support/mock/scripted_answers.h"

#include "http_middleware/transport_error.h"

namespace qb {

void ScriptedAnswers::add(QString method, QString path, std::optional<int> status, QByteArray body, Times times)
{
    _entries.append({std::move(method), std::move(path), status, std::move(body), times});
}

void ScriptedAnswers::remove(const QString& method, const QString& path)
{
    _entries.removeIf([&](const Entry& entry) { return entry.method == method && entry.path == path; });
}

std::optional<FakeHttpClient::Reply> ScriptedAnswers::take(const HttpRequest& request)
{
    const auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.method == request.method && entry.path == request.url.path();
    });
    if (found == _entries.end())
        return std::nullopt;
    FakeHttpClient::Reply reply;
    if (found->status) {
        reply.status = *found->status;
        reply.body = found->body;
        if (!reply.body.isEmpty())
            reply.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    } else {
        reply.error = std::make_exception_ptr(TransportError(QStringLiteral("Connection refused"), request.url));
    }
    if (found->times == Times::once)
        _entries.erase(found);
    return reply;
}

QCoro::Task<StreamedResponse> ScriptedHttpClient::send(HttpRequest request)
{
    std::optional<FakeHttpClient::Reply> reply = _script->take(request);
    if (!reply)
        return _inner->send(std::move(request));
    _scripted.enqueue(std::move(*reply));
    return _scripted.send(std::move(request));
}

} // namespace qb
