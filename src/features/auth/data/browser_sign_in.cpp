#include "features/auth/data/browser_sign_in.h"

#include "core/utils/logging/log.h"
#include "features/auth/data/callback_answer.h"
#include "features/auth/models/auth_failure.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <array>

namespace qb {

namespace {

using Status = QHttpServerResponder::StatusCode;

// Compares without stopping at the first difference, so timing tells nothing of the state.
bool sameState(const QByteArray& given, const QByteArray& expected)
{
    if (given.size() != expected.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

// The query's parameters, decoded; the first of repeated keys counts.
QHash<QString, QString> parameters(const QUrl& url)
{
    QHash<QString, QString> values;
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!values.contains(key))
            values.insert(key, value);
    }
    return values;
}

} // namespace

BrowserSignIn::BrowserSignIn(Launch launch, SignInPages pages, quint16 port, Sleeper& sleeper,
                             LoopbackListenerLimits limits)
    : _launch(std::move(launch)), _pages(std::move(pages)), _requestedPort(port), _sleeper(sleeper),
      _listenerLimits(limits)
{
}

BrowserSignIn::~BrowserSignIn() = default;

QCoro::Task<std::optional<BrowserArrival>> BrowserSignIn::awaitCredential(SignInMethod method, BrowserIntent intent)
{
    abandon();
    const quint16 port = _listen();
    const auto pending = std::make_shared<Pending>(Pending{_newState(), Completer::create()});
    _pending = pending;

    const QUrl page = _pages.signInPage(method, intent, port, QString::fromLatin1(pending->state));
    bool opened = false;
    std::optional<QString> launchFailure;
    try {
        opened = co_await _launch(page);
    } catch (const AppException& error) {
        launchFailure = error.toString();
    } catch (...) {
        _drop(pending);
        throw;
    }
    if (!opened) {
        _drop(pending);
        throw AuthFailure(AuthFailureCode::browserUnavailable, launchFailure);
    }
    Log::info(
        QStringLiteral("[BrowserSignIn] Waiting for %1 on 127.0.0.1:%2").arg(toName(method), QString::number(port)));
    co_return co_await pending->completer->wait();
}

void BrowserSignIn::abandon()
{
    if (!_pending)
        return;
    _drop(_pending);
    Log::info(QStringLiteral("[BrowserSignIn] Attempt abandoned"));
}

quint16 BrowserSignIn::_listen()
{
    if (_server)
        return _port;
    auto server = std::make_unique<QHttpServer>();
    // The loopback address only: QHttpServer would listen on every interface by default.
    auto* listener = new LoopbackListener(_sleeper, _listenerLimits, server.get());
    if (!listener->listen(QHostAddress::LocalHost, _requestedPort))
        throw AuthFailure(AuthFailureCode::browserUnavailable,
                          QStringLiteral("loopback listener failed: ") + listener->errorString());
    QObject::connect(listener, &QTcpServer::acceptError, listener, [listener](QAbstractSocket::SocketError) {
        Log::warning(QStringLiteral("[BrowserSignIn] Listener error: ") + listener->errorString());
    });
    server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        _serve(request, std::move(responder));
    });
    server->bind(listener);
    _port = listener->serverPort();
    _server = std::move(server);
    return _port;
}

QByteArray BrowserSignIn::_newState()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words)));
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

void BrowserSignIn::_drop(std::shared_ptr<Pending> pending)
{
    if (_pending == pending)
        _pending.reset();
    pending->completer->resolve(std::nullopt);
}

void BrowserSignIn::_serve(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const auto answer = std::make_shared<CallbackAnswer>(std::move(responder));
    // Another Host is a page reaching the listener through a name of its own (DNS rebinding).
    if (request.value("Host") != QByteArray("127.0.0.1:") + QByteArray::number(_port))
        return answer->reject(Status::BadRequest);
    if (request.url().path() != QLatin1String("/callback"))
        return answer->reject(Status::NotFound);

    const QHash<QString, QString> query = parameters(request.url());
    const auto pending = _pending;
    if (!pending || !sameState(query.value(QStringLiteral("state")).toUtf8(), pending->state)) {
        Log::warning(QStringLiteral("[BrowserSignIn] Callback with a stale or foreign state ignored"));
        return answer->redirect(_pages.donePage(QStringLiteral("stale")));
    }
    _pending.reset();

    if (query.value(QStringLiteral("cancel")) == QLatin1String("1")) {
        answer->redirect(_pages.donePage(QStringLiteral("cancelled")));
        return pending->completer->resolve(std::nullopt);
    }
    std::optional<ProviderCredential> credential = ProviderCredential::fromQuery(query);
    if (!credential) {
        answer->redirect(_pages.donePage(QStringLiteral("failed")));
        return pending->completer->fail(std::make_exception_ptr(
            AuthFailure(AuthFailureCode::invalidCredential, QStringLiteral("callback without tokens"))));
    }
    // Held until the caller has finished with the credential.
    pending->completer->resolve(BrowserArrival(std::move(*credential), answer, _pages));
}

} // namespace qb
