#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"
#include "features/auth/data/browser_arrival.h"
#include "features/auth/data/loopback_listener.h"
#include "features/auth/models/sign_in_pages.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace qb {

// Google and Apple sign-in run in the system browser: the web sign-in page hands the provider's tokens
// back through one request to a listener on 127.0.0.1, which this class owns. One attempt waits at a
// time; its random state is the only link between a callback and the attempt.
class BrowserSignIn {
public:
    // Opens the URL in the external browser; true when it opened.
    using Launch = std::function<QCoro::Task<bool>(QUrl)>;

    // `port`: the listener's port; 0 lets the system choose. The sleeper times the listener's limits.
    BrowserSignIn(Launch launch, SignInPages pages, quint16 port = 0, Sleeper& sleeper = Sleeper::current(),
                  LoopbackListenerLimits limits = {});
    ~BrowserSignIn();
    BrowserSignIn(const BrowserSignIn&) = delete;
    BrowserSignIn& operator=(const BrowserSignIn&) = delete;

    // Opens the sign-in page and waits, without a time limit, for its callback. None when the user
    // cancelled or the attempt was abandoned; fails with AuthFailure "browser-unavailable" or
    // "invalid-credential". A new attempt ends the one waiting.
    [[nodiscard]] QCoro::Task<std::optional<BrowserArrival>> awaitCredential(SignInMethod method, BrowserIntent intent);
    // The waiting attempt, if any, gives none.
    void abandon();

private:
    using Completer = SharedResult<std::optional<BrowserArrival>>;
    struct Pending {
        QByteArray state;
        std::shared_ptr<Completer> completer;
    };

    // The listener's port, binding it on first use. A failed bind is not kept, so the next attempt binds again.
    quint16 _listen();
    static QByteArray _newState();
    // By value: the pending attempt itself may be passed, and is let go of here.
    void _drop(std::shared_ptr<Pending> pending);
    void _serve(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    Launch _launch;
    SignInPages _pages;
    quint16 _requestedPort;
    Sleeper& _sleeper;
    LoopbackListenerLimits _listenerLimits;
    std::unique_ptr<QHttpServer> _server;
    quint16 _port = 0;
    std::shared_ptr<Pending> _pending;
};

} // namespace qb
