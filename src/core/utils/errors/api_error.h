#pragma once

#include "core/data/models/moderation_rule.h"
#include "core/data/models/timestamp.h"
#include "core/utils/errors/api_error_code.h"
#include "json/app_exception.h"
#include "json/json_type.h"

#include <optional>

namespace qb {

// An error answer of the back end: problem details with "code", "rule" and "until".
class ApiError : public AppException {
public:
    QString type;
    int status = 0;
    ApiErrorCode code = ApiErrorCode::unknown;
    QString detail;
    std::optional<ModerationRule> rule;
    std::optional<Timestamp> until; // local time

    ApiError() = default;
    ApiError(QString type, int status, ApiErrorCode code, QString detail, std::optional<ModerationRule> rule = {},
             std::optional<Timestamp> until = {});

    static ApiError fromJson(const JsonValue& json);
    // Never fails: nothing unless the text is a JSON object holding "code" and "status" that reads whole.
    static std::optional<ApiError> tryParse(const QByteArray& text);

    QString toString() const override;

    bool operator==(const ApiError& other) const;
};

} // namespace qb
