#include "features/auth/fakes/fake_identity_service.h"

#include "json/json_type.h"

#include <QUrlQuery>

namespace qb {

namespace {

using Received = TestHttpServer::Received;
using Reply = TestHttpServer::Reply;

Reply jsonReply(const JsonValue& body, int status = 200)
{
    return Reply{.status = status, .body = QByteArray::fromStdString(body.dump()), .contentType = "application/json"};
}

Reply errorReply(const QByteArray& code)
{
    JsonValue body;
    body["error"] = {{"code", 400}, {"message", code.toStdString()}};
    return jsonReply(body, 400);
}

JsonValue bodyOf(const Received& request)
{
    return JsonValue::parse(request.body.toStdString());
}

QString text(const JsonValue& body, const char* key)
{
    return body.contains(key) ? QString::fromStdString(body[key].get<std::string>()) : QString();
}

} // namespace

FakeIdentityService::FakeIdentityService()
{
    _identity.on("/v1/accounts:signUp", [this](const Received& r) { return _signUp(r); });
    _identity.on("/v1/accounts:signInWithPassword", [this](const Received& r) { return _signInWithPassword(r); });
    _identity.on("/v1/accounts:signInWithIdp", [this](const Received& r) { return _signInWithIdp(r); });
    _identity.on("/v1/accounts:lookup", [this](const Received& r) { return _lookup(r); });
    _identity.on("/v2/accounts:revokeToken", [](const Received&) { return jsonReply(JsonValue::object()); });
    _identity.on("/v1/accounts:sendOobCode", [](const Received&) { return jsonReply(JsonValue::object()); });
    _tokens.on("/v1/token", [this](const Received& r) { return _refresh(r); });
}

int FakeIdentityService::count(const QString& path) const
{
    int n = 0;
    for (const TestHttpServer* server : {&_identity, &_tokens}) {
        for (const Received& request : server->received())
            n += request.path == path ? 1 : 0;
    }
    return n;
}

const TestHttpServer::Received& FakeIdentityService::last(const QString& path) const
{
    for (const TestHttpServer* server : {&_identity, &_tokens}) {
        for (auto it = server->received().crbegin(); it != server->received().crend(); ++it) {
            if (it->path == path)
                return *it;
        }
    }
    throw std::logic_error("FakeIdentityService: nothing was sent to " + path.toStdString());
}

void FakeIdentityService::addAccount(Account account)
{
    if (!account.password.isEmpty())
        _secrets.append(account.password);
    _accounts.append(std::move(account));
}

const FakeIdentityService::Account* FakeIdentityService::account(const QString& email) const
{
    return const_cast<FakeIdentityService*>(this)->_find(email);
}

QStringList FakeIdentityService::secrets() const
{
    return _secrets;
}

FakeIdentityService::Account* FakeIdentityService::_find(const QString& email)
{
    for (Account& account : _accounts) {
        if (account.email.compare(email, Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

QString FakeIdentityService::_issue(QHash<QString, QString>& tokens, const QString& prefix, const QString& uid)
{
    const QString token = QStringLiteral("%1-%2-secret").arg(prefix).arg(++_issued);
    tokens.insert(token, uid);
    _secrets.append(token);
    return token;
}

Reply FakeIdentityService::_signedIn(const Account& account)
{
    JsonValue answer;
    answer["localId"] = account.uid.toStdString();
    answer["email"] = account.email.toStdString();
    answer["idToken"] = _issue(_idTokens, QStringLiteral("id"), account.uid).toStdString();
    answer["refreshToken"] = _issue(_refreshTokens, QStringLiteral("refresh"), account.uid).toStdString();
    answer["expiresIn"] = expiresIn.toStdString();
    return jsonReply(answer);
}

Reply FakeIdentityService::_signUp(const Received& request)
{
    const JsonValue body = bodyOf(request);
    const QString email = text(body, "email");
    if (_find(email))
        return errorReply("EMAIL_EXISTS");
    addAccount({QStringLiteral("uid-%1").arg(_accounts.size() + 1),
                email,
                text(body, "password"),
                {QStringLiteral("password")}});
    return _signedIn(_accounts.last());
}

Reply FakeIdentityService::_signInWithPassword(const Received& request)
{
    const JsonValue body = bodyOf(request);
    _secrets.append(text(body, "password"));
    const Account* account = _find(text(body, "email"));
    if (!account)
        return errorReply("EMAIL_NOT_FOUND");
    if (account->password.isEmpty() || account->password != text(body, "password"))
        return errorReply("INVALID_PASSWORD");
    return _signedIn(*account);
}

Reply FakeIdentityService::_signInWithIdp(const Received& request)
{
    const JsonValue body = bodyOf(request);
    const QUrlQuery postBody(text(body, "postBody"));
    const QString provider = postBody.queryItemValue(QStringLiteral("providerId"), QUrl::FullyDecoded);
    const QString idToken = postBody.queryItemValue(QStringLiteral("id_token"), QUrl::FullyDecoded);
    _secrets.append(idToken);
    if (!idToken.startsWith(QLatin1String("idp:")))
        return errorReply("INVALID_IDP_RESPONSE");
    const QString email = idToken.mid(4);

    if (body.contains("idToken")) { // linking to the account of that ID token
        const QString uid = _idTokens.value(text(body, "idToken"));
        for (Account& account : _accounts) {
            if (account.uid == uid) {
                account.providers.append(provider);
                return _signedIn(account);
            }
        }
        return errorReply("INVALID_ID_TOKEN");
    }
    Account* account = _find(email);
    if (!account) {
        addAccount({QStringLiteral("uid-%1").arg(_accounts.size() + 1), email, QString(), {provider}});
        return _signedIn(_accounts.last());
    }
    if (!account->providers.contains(provider)) {
        JsonValue answer;
        answer["needConfirmation"] = true;
        answer["email"] = account->email.toStdString();
        return jsonReply(answer);
    }
    return _signedIn(*account);
}

Reply FakeIdentityService::_lookup(const Received& request)
{
    if (lookupFailure)
        return errorReply(*lookupFailure);
    const QString uid = _idTokens.value(text(bodyOf(request), "idToken"));
    for (const Account& account : _accounts) {
        if (account.uid != uid)
            continue;
        JsonValue infos = JsonValue::array();
        for (const QString& provider : account.providers)
            infos.push_back({{"providerId", provider.toStdString()}});
        JsonValue user;
        user["localId"] = uid.toStdString();
        user["email"] = account.email.toStdString();
        user["providerUserInfo"] = infos;
        JsonValue answer;
        answer["users"] = JsonValue::array({user});
        return jsonReply(answer);
    }
    return errorReply("INVALID_ID_TOKEN");
}

Reply FakeIdentityService::_refresh(const Received& request)
{
    if (refreshFailure)
        return errorReply(*refreshFailure);
    const QString refreshToken =
        QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded);
    const QString uid = _refreshTokens.value(refreshToken);
    if (uid.isEmpty())
        return errorReply("INVALID_REFRESH_TOKEN");
    JsonValue answer;
    answer["id_token"] = _issue(_idTokens, QStringLiteral("id"), uid).toStdString();
    if (rotate) {
        _refreshTokens.remove(refreshToken);
        answer["refresh_token"] = _issue(_refreshTokens, QStringLiteral("refresh"), uid).toStdString();
    } else {
        answer["refresh_token"] = refreshToken.toStdString();
    }
    answer["expires_in"] = expiresIn.toStdString();
    answer["user_id"] = uid.toStdString();
    return jsonReply(answer);
}

} // namespace qb
