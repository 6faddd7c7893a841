#include "core/utils/errors/api_error_code.h"

namespace qb {

namespace {

constexpr std::array<std::string_view, 19> kWireCodes{"NO_TOKEN",
                                                      "EXPIRED_TOKEN",
                                                      "INVALID_TOKEN",
                                                      "USER_NOT_REGISTERED",
                                                      "ACCOUNT_SUSPENDED",
                                                      "FORBIDDEN",
                                                      "NOT_FOUND",
                                                      "CONFLICT",
                                                      "USERNAME_TAKEN",
                                                      "VALIDATION_ERROR",
                                                      "CONTENT_REJECTED",
                                                      "LASTFM_AUTH_PENDING",
                                                      "LASTFM_AUTH_NOT_STARTED",
                                                      "LASTFM_AUTH_EXPIRED",
                                                      "LASTFM_NOT_CONNECTED",
                                                      "RATE_LIMIT_EXCEEDED",
                                                      "INTERNAL_SERVER_ERROR",
                                                      "SERVICE_UNAVAILABLE",
                                                      "UNKNOWN"};

} // namespace

QString wireCode(ApiErrorCode code)
{
    const auto text = kWireCodes[std::size_t(code)];
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

ApiErrorCode apiErrorCodeFromCode(QStringView code)
{
    for (std::size_t i = 0; i < kWireCodes.size(); ++i) {
        if (code == QLatin1String(kWireCodes[i].data(), qsizetype(kWireCodes[i].size())))
            return ApiErrorCode(i);
    }
    return ApiErrorCode::unknown;
}

QString toString(ApiErrorCode code)
{
    return QStringLiteral("ApiErrorCode.") + toName(code);
}

} // namespace qb
