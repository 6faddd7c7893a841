#pragma once

#include "features/auth/data/browser_sign_in.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <functional>
#include <optional>

namespace qb {

// What the listener answered, as the browser saw it.
struct BrowserAnswer {
    int status = 0;
    QByteArray location = {};
    QByteArray cacheControl = {};

    bool operator==(const BrowserAnswer&) const = default;
};

// One callback request; the defaults are the page's own.
struct BrowserCall {
    QByteArray method = "GET";
    QByteArray path = "/callback";
    std::optional<QByteArray> state = {}; // the page's state unless given
    std::optional<QByteArray> host = {};  // "127.0.0.1:<port>" unless given
};

// The system browser of a loopback sign-in. It records the pages it is sent to, reads the listener's port
// and the state from the last one, and calls back over a raw socket, so nothing follows the redirect and
// the request line and Host header are the test's own.
class FakeBrowser {
public:
    using Answer = BrowserAnswer;
    using Call = BrowserCall;

    // The opener a BrowserSignIn is given.
    BrowserSignIn::Launch launcher();

    quint16 port() const;
    QByteArray state() const;

    // A callback with `query` after the state, answered when the listener answers.
    [[nodiscard]] QCoro::Task<Answer> callBack(QByteArray query, Call call = {}) const;
    // A callback whose connection is closed once it is sent; done when the listener has seen it close.
    [[nodiscard]] QCoro::Task<> callBackAndLeave(QByteArray query) const;

    QList<QUrl> pages;
    // What the opener answers; with `failure` set, it throws that AuthFailure code instead.
    bool opens = true;
    std::optional<QString> failure;
    // Called with each page once it is recorded, before the opener answers.
    std::function<void(const QUrl&)> onOpen;

private:
    QByteArray _request(const QByteArray& query, const Call& call) const;
    [[nodiscard]] QCoro::Task<bool> _open(QUrl page);
};

// A redirect the listener answers with, as the browser sees it.
inline BrowserAnswer redirect(const QByteArray& location)
{
    return BrowserAnswer{.status = 302, .location = location, .cacheControl = "no-store"};
}

} // namespace qb
