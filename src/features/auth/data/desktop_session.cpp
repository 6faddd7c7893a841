#include "features/auth/data/desktop_session.h"

#include "json/argument_error.h"

#include <QStringList>

namespace qb {

namespace {

// A required list whose every element is a string.
QList<QString> readTexts(const JsonValue& json, std::string_view key)
{
    const JsonValue& list = Json::call<Json::List>(json, key);
    QList<QString> texts;
    texts.reserve(qsizetype(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            throw ArgumentError(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                QStringLiteral("Invalid element at \"%1[%2]\" — %3, expected String")
                                    .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QString::number(i),
                                         Json::foundTypeName(list[i])));
        texts.append(QString::fromStdString(list[i].get<std::string>()));
    }
    return texts;
}

} // namespace

JsonValue DesktopSession::toJson() const
{
    JsonValue json = JsonValue::object();
    json["refreshToken"] = refreshToken.toStdString();
    json["uid"] = uid.toStdString();
    json["email"] = email ? JsonValue(email->toStdString()) : JsonValue(nullptr);
    JsonValue ids = JsonValue::array();
    for (const QString& id : providerIds)
        ids.push_back(id.toStdString());
    json["providerIds"] = std::move(ids);
    return json;
}

DesktopSession DesktopSession::fromJson(const JsonValue& json)
{
    DesktopSession session;
    session.refreshToken = Json::call<QString>(json, "refreshToken");
    session.uid = Json::call<QString>(json, "uid");
    session.email = Json::call<std::optional<QString>>(json, "email");
    session.providerIds = readTexts(json, "providerIds");
    return session;
}

QString DesktopSession::toString() const
{
    return QStringLiteral("DesktopSession(uid: %1, providerIds: [%2])")
        .arg(uid, QStringList(providerIds).join(QStringLiteral(", ")));
}

} // namespace qb
