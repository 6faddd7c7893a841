#pragma once

#include "features/auth/data/identity_endpoints.h"
#include "support/http/test_http_server.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace qb {

// The identity service key the tests sign in with; no log line may show it.
inline const QString testApiKey = QStringLiteral("AIzaTestKey-0123456789_abcdefghijklmno");

// A small identity service and token service on 127.0.0.1 that keep accounts: registration, password and
// provider sign-in (with the collision of a provider e-mail that has an account made another way, and
// linking), lookup, refresh with optional rotation, and Apple revocation. A provider's ID token is
// "idp:<e-mail the provider vouches for>".
class FakeIdentityService {
public:
    struct Account {
        QString uid;
        QString email;
        QString password;
        QStringList providers;
    };

    FakeIdentityService();

    IdentityEndpoints endpoints() const { return {_identity.url(QString()), _tokens.url(QString())}; }
    // The requests a path received, of both services.
    int count(const QString& path) const;
    const TestHttpServer::Received& last(const QString& path) const;

    void addAccount(Account account);
    const Account* account(const QString& email) const;

    // Every token handed out and every password seen: none may reach a log.
    QStringList secrets() const;

    // The seconds each new ID token lasts, as the services write them.
    QByteArray expiresIn = "3600";
    // A refresh hands out a new refresh token and retires the old one.
    bool rotate = false;
    // While set, a refresh fails with this service code.
    std::optional<QByteArray> refreshFailure;
    // While set, a lookup fails with this service code.
    std::optional<QByteArray> lookupFailure;

private:
    using Reply = TestHttpServer::Reply;

    Reply _signUp(const TestHttpServer::Received& request);
    Reply _signInWithPassword(const TestHttpServer::Received& request);
    Reply _signInWithIdp(const TestHttpServer::Received& request);
    Reply _lookup(const TestHttpServer::Received& request);
    Reply _refresh(const TestHttpServer::Received& request);
    Reply _signedIn(const Account& account);
    Account* _find(const QString& email);
    QString _issue(QHash<QString, QString>& tokens, const QString& prefix, const QString& uid);

    TestHttpServer _identity;
    TestHttpServer _tokens;
    QList<Account> _accounts;
    QHash<QString, QString> _idTokens;      // token -> uid
    QHash<QString, QString> _refreshTokens; // token -> uid
    QStringList _secrets;
    int _issued = 0;
};

} // namespace qb
