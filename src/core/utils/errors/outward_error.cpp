#include "core/utils/errors/outward_error.h"

#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "core/utils/errors/http_status_exception.h"

namespace qb {

OutwardError outwardError(const std::exception_ptr& error)
{
    if (const auto* status = errorAs<HttpStatusException>(error)) {
        return QStringLiteral("HttpStatusException(%1 %2 %3)")
            .arg(QString::number(status->status), status->method, status->url.path(QUrl::FullyEncoded));
    }
    if (const auto* api = errorAs<ApiError>(error))
        return QStringLiteral("ApiError(%1 %2)").arg(wireCode(api->code), QString::number(api->status));
    return error;
}

} // namespace qb
