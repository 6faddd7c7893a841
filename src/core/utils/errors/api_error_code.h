#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// The back end's error codes; on the wire each is its upper snake case code.
enum class ApiErrorCode {
    noToken,
    expiredToken,
    invalidToken,
    userNotRegistered,
    accountSuspended,
    forbidden,
    notFound,
    conflict,
    usernameTaken,
    validationError,
    contentRejected,
    lastfmAuthPending,
    lastfmAuthNotStarted,
    lastfmAuthExpired,
    lastfmNotConnected,
    rateLimitExceeded,
    internalServerError,
    serviceUnavailable,
    unknown,
};

template <> struct EnumNames<ApiErrorCode> {
    static constexpr std::array<std::string_view, 19> names{"noToken",
                                                            "expiredToken",
                                                            "invalidToken",
                                                            "userNotRegistered",
                                                            "accountSuspended",
                                                            "forbidden",
                                                            "notFound",
                                                            "conflict",
                                                            "usernameTaken",
                                                            "validationError",
                                                            "contentRejected",
                                                            "lastfmAuthPending",
                                                            "lastfmAuthNotStarted",
                                                            "lastfmAuthExpired",
                                                            "lastfmNotConnected",
                                                            "rateLimitExceeded",
                                                            "internalServerError",
                                                            "serviceUnavailable",
                                                            "unknown"};
};

// "EXPIRED_TOKEN" for expiredToken, …
QString wireCode(ApiErrorCode code);
// Exact, case-sensitive; unknown when no code matches.
ApiErrorCode apiErrorCodeFromCode(QStringView code);
// "ApiErrorCode.expiredToken"
QString toString(ApiErrorCode code);

} // namespace qb
