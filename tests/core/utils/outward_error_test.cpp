/*
 * Checks what outwardError makes of an error before it is handed on. Network errors become a short
 * text that names the kind of error but none of the request's private parts, and other errors come
 * back as they are. The result is a variant, so each test first checks which alternative it holds.
 */
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/http_status_exception.h"
#include "core/utils/errors/outward_error.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

TEST(OutwardError, NetworkErrorsAreReducedToTextWithoutRequestDetails)
{
    // The first URL loses its user, host, query and fragment, and its path stays percent-encoded
    // as "a%20b". An empty URL leaves an empty path, hence the space before the bracket. ApiError
    // keeps only code and status, without detail or rule.
    const struct {
        std::exception_ptr error;
        const char* reduced;
    } cases[] = {
        {std::make_exception_ptr(
             HttpStatusException(503, QStringLiteral("POST"), QStringLiteral("secret body"),
                                 QUrl(QStringLiteral("https://user:pw@api.example/api/v1/files/a%20b?sig=x#f")))),
         "HttpStatusException(503 POST /api/v1/files/a%20b)"},
        {std::make_exception_ptr(HttpStatusException(404, QStringLiteral("GET"), QString(), QUrl())),
         "HttpStatusException(404 GET )"},
        {std::make_exception_ptr(ApiError(QStringLiteral("about:blank"), 401, ApiErrorCode::expiredToken,
                                          QStringLiteral("token of jane@example.com expired"), ModerationRule::spam)),
         "ApiError(EXPIRED_TOKEN 401)"},
    };
    for (const auto& c : cases) {
        const OutwardError reduced = outwardError(c.error);
        ASSERT_TRUE(std::holds_alternative<QString>(reduced)) << c.reduced;
        EXPECT_EQ(std::get<QString>(reduced), QString::fromLatin1(c.reduced));
    }
}

TEST(OutwardError, OtherErrorsPassUnchanged)
{
    const auto error = std::make_exception_ptr(std::runtime_error("anything"));
    const OutwardError reduced = outwardError(error);
    ASSERT_TRUE(std::holds_alternative<std::exception_ptr>(reduced));
    // Comparing exception pointers asks whether both refer to the same exception object, so a
    // rethrown copy would not pass.
    EXPECT_EQ(std::get<std::exception_ptr>(reduced), error);
}

} // namespace
} // namespace qb
