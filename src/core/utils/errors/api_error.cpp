#include "core/utils/errors/api_error.h"

#include "json/json_decode.h"

namespace qb {

ApiError::ApiError(QString type_, int status_, ApiErrorCode code_, QString detail_, std::optional<ModerationRule> rule_,
                   std::optional<Timestamp> until_)
    : type(std::move(type_)), status(status_), code(code_), detail(std::move(detail_)), rule(rule_), until(until_)
{
}

ApiError ApiError::fromJson(const JsonValue& json)
{
    const auto untilText = Json::call<std::optional<QString>>(json, "until");
    std::optional<Timestamp> until;
    if (untilText) {
        if (const auto parsed = Timestamp::parse(*untilText))
            until = parsed->toLocal();
    }
    ApiError error;
    error.type = Json::call<QString>(json, "type");
    error.status = Json::call<int>(json, "status");
    error.code = apiErrorCodeFromCode(Json::call<QString>(json, "code"));
    error.detail = Json::call<QString>(json, "detail");
    error.rule = ModerationRuleX::fromToken(Json::call<std::optional<QString>>(json, "rule"));
    error.until = until;
    return error;
}

std::optional<ApiError> ApiError::tryParse(const QByteArray& text)
{
    const JsonValue json = Json::decodeOrDiscarded(std::string_view(text.constData(), std::size_t(text.size())));
    if (!json.is_object() || !json.contains("code") || !json.contains("status"))
        return std::nullopt;
    try {
        return fromJson(json);
    } catch (const ArgumentError&) {
        return std::nullopt;
    } catch (const AppException&) {
        return std::nullopt;
    }
}

QString ApiError::toString() const
{
    QString text = QStringLiteral("ApiError(code: %1, status: %2, detail: %3")
                       .arg(wireCode(code), QString::number(status), detail);
    if (rule)
        text += QStringLiteral(", rule: ") + toName(*rule);
    if (until)
        text += QStringLiteral(", until: ") + until->toIso8601();
    return text + QLatin1Char(')');
}

bool ApiError::operator==(const ApiError& o) const
{
    return type == o.type && status == o.status && code == o.code && detail == o.detail && rule == o.rule &&
           until == o.until;
}

} // namespace qb
