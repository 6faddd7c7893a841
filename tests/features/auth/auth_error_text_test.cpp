// The sentence the sign-in screen shows for each failure, in both languages.
#include "core/app/config/app_config.h"
#include "core/utils/errors/api_error.h"
#include "features/auth/models/auth_failure.h"
#include "features/auth/screens/auth_error_text.h"
#include "support/local_time.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

std::exception_ptr failure(const char* code)
{
    return std::make_exception_ptr(AuthFailure(QString::fromLatin1(code), QStringLiteral("detail")));
}

std::exception_ptr apiError(ApiErrorCode code, std::optional<ModerationRule> rule = {},
                            std::optional<Timestamp> until = {})
{
    return std::make_exception_ptr(ApiError(QStringLiteral("about:blank"), 403, code, QString(), rule, until));
}

class AuthErrorTexts : public ::testing::Test {
protected:
    AuthErrorTexts() { config.supportEmail = QStringLiteral("help@quillbay.test"); }

    AppConfig config;
    ServiceOverride<AppConfig> configOverride{config};
    LogCapture log;
};

TEST_F(AuthErrorTexts, EveryCodeReadsItsSentenceInBothLanguages)
{
    const struct {
        std::exception_ptr error;
        const char* en;
        const char* ru;
    } cases[] = {
        {failure("user-not-found"), "No account found with this email", "Аккаунт с таким email не найден"},
        {failure("wrong-password"), "Incorrect password. If you signed up with Google or Apple, use that button.",
         "Неверный пароль. Если аккаунт заведён через Google или Apple, входи этой кнопкой."},
        {failure("invalid-credential"),
         "Invalid email or password. If you signed up with Google or Apple, use that button.",
         "Неверный email или пароль. Если аккаунт заведён через Google или Apple, входи этой кнопкой."},
        {failure("email-already-in-use"), "This email already has an account. Sign in the way you did before.",
         "У этой почты уже есть аккаунт. Войди тем же способом, что и в прошлый раз."},
        {failure("account-exists-with-different-credential"),
         "This email already has an account. Sign in the way you did before.",
         "У этой почты уже есть аккаунт. Войди тем же способом, что и в прошлый раз."},
        {failure("weak-password"), "Password is too weak", "Пароль слишком простой"},
        {failure("invalid-email"), "Invalid email address", "Некорректный email"},
        {failure("too-many-requests"), "Too many attempts. Please try again later.",
         "Слишком много попыток. Попробуй позже."},
        {failure("network-request-failed"), "Network error. Check your connection.",
         "Ошибка сети. Проверь подключение."},
        {failure("browser-unavailable"), "Couldn't open a browser to sign in.",
         "Не удалось открыть браузер для входа."},
        {apiError(ApiErrorCode::expiredToken), "Session expired. Please sign in again.",
         "Сессия истекла. Войди снова."},
        {apiError(ApiErrorCode::rateLimitExceeded), "Too many attempts. Please try again later.",
         "Слишком много попыток. Попробуй позже."},
        {apiError(ApiErrorCode::internalServerError), "Server error. Please try again later.",
         "Ошибка сервера. Попробуй позже."},
        {apiError(ApiErrorCode::serviceUnavailable), "Server error. Please try again later.",
         "Ошибка сервера. Попробуй позже."},
        {apiError(ApiErrorCode::notFound), "Authentication failed", "Ошибка авторизации"},
        {std::make_exception_ptr(std::runtime_error("boom")), "Authentication failed", "Ошибка авторизации"},
        {apiError(ApiErrorCode::accountSuspended),
         "This account is closed for breaking the rules. Write to us at help@quillbay.test if you think this is a "
         "mistake.",
         "Аккаунт закрыт за нарушение правил. Если это ошибка, напиши нам: help@quillbay.test"},
        // A date without a rule still reads as a closed account.
        {apiError(ApiErrorCode::accountSuspended, std::nullopt, local(2026, 3, 9, 12, 0)),
         "This account is closed for breaking the rules. Write to us at help@quillbay.test if you think this is a "
         "mistake.",
         "Аккаунт закрыт за нарушение правил. Если это ошибка, напиши нам: help@quillbay.test"},
        {apiError(ApiErrorCode::accountSuspended, ModerationRule::spam),
         "This account is closed: spam or advertising. Write to us at help@quillbay.test if you think this is a "
         "mistake.",
         "Аккаунт закрыт: спам или реклама. Если это ошибка, напиши нам: help@quillbay.test"},
        {apiError(ApiErrorCode::accountSuspended, ModerationRule::spam, local(2026, 3, 9, 12, 0)),
         "This account is suspended until March 9, 2026: spam or advertising. Write to us at help@quillbay.test if "
         "you think this is a mistake.",
         "Аккаунт приостановлен до 9 марта 2026 г.: спам или реклама. Если это ошибка, напиши нам: "
         "help@quillbay.test"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(authErrorText(c.error, Language::en), QString::fromUtf8(c.en));
        EXPECT_EQ(authErrorText(c.error, Language::ru), QString::fromUtf8(c.ru));
    }
    EXPECT_EQ(authErrorText({}, Language::en), std::nullopt);
    EXPECT_TRUE(log.lines(LogLevel::warning).isEmpty());
}

TEST_F(AuthErrorTexts, AnUnmappedFailureReadsAsFailedWithOneWarning)
{
    EXPECT_EQ(authErrorText(failure("user-cancelled"), Language::en), QStringLiteral("Authentication failed"));
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[authErrorText] Unmapped auth failure user-cancelled: detail")});
}

} // namespace
} // namespace qb
