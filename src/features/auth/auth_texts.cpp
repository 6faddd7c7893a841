#include "features/auth/auth_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString AuthTexts::tagline(Language language)
{
    return textIn(language, "Share music with friends", "Делись музыкой с друзьями");
}

QString AuthTexts::browserWait(Language language)
{
    return textIn(language, "Sign-in continues in the browser window that just opened.",
                  "Вход продолжается в открывшемся окне браузера.");
}

QString AuthTexts::cancel(Language language)
{
    return textIn(language, "Cancel", "Отмена");
}

QString AuthTexts::orDivider(Language language)
{
    return textIn(language, "or", "или");
}

QString AuthTexts::continueWithEmail(Language language)
{
    return textIn(language, "Continue with email", "Продолжить с email");
}

QString AuthTexts::termsLead(Language language)
{
    return textIn(language, "By continuing, you agree to our ", "Продолжая, ты соглашаешься с ");
}

QString AuthTexts::termsOfService(Language language)
{
    return textIn(language, "Terms of Service", "Условиями использования");
}

QString AuthTexts::termsJoin(Language language)
{
    return textIn(language, " and ", " и ");
}

QString AuthTexts::privacyPolicy(Language language)
{
    return textIn(language, "Privacy Policy", "Политикой конфиденциальности");
}

QString AuthTexts::signInMode(Language language)
{
    return textIn(language, "Sign in", "Вход");
}

QString AuthTexts::signUpMode(Language language)
{
    return textIn(language, "Sign up", "Регистрация");
}

QString AuthTexts::email(Language language)
{
    return textIn(language, "Email", "Email");
}

QString AuthTexts::emailHint(Language language)
{
    return textIn(language, "name@example.com", "name@example.com");
}

QString AuthTexts::password(Language language)
{
    return textIn(language, "Password", "Пароль");
}

QString AuthTexts::forgotPassword(Language language)
{
    return textIn(language, "Forgot password?", "Забыли пароль?");
}

QString AuthTexts::signIn(Language language)
{
    return textIn(language, "Sign in", "Войти");
}

QString AuthTexts::createAccount(Language language)
{
    return textIn(language, "Create Account", "Создать аккаунт");
}

QString AuthTexts::enterEmail(Language language)
{
    return textIn(language, "Please enter your email", "Введи email");
}

QString AuthTexts::enterValidEmail(Language language)
{
    return textIn(language, "Please enter a valid email", "Введи корректный email");
}

QString AuthTexts::enterPassword(Language language)
{
    return textIn(language, "Please enter your password", "Введи пароль");
}

QString AuthTexts::passwordTooShort(Language language)
{
    return textIn(language, "Password must be at least 6 characters", "Пароль должен содержать минимум 6 символов");
}

QString AuthTexts::resetSent(Language language)
{
    return textIn(language, "Password reset email sent", "Письмо для сброса пароля отправлено");
}

QString AuthTexts::continueWithGoogle(Language language)
{
    return textIn(language, "Continue with Google", "Продолжить с Google");
}

QString AuthTexts::continueWithApple(Language language)
{
    return textIn(language, "Continue with Apple", "Продолжить с Apple");
}

QString AuthTexts::userNotFound(Language language)
{
    return textIn(language, "No account found with this email", "Аккаунт с таким email не найден");
}

QString AuthTexts::wrongPassword(Language language)
{
    return textIn(language, "Incorrect password. If you signed up with Google or Apple, use that button.",
                  "Неверный пароль. Если аккаунт заведён через Google или Apple, входи этой кнопкой.");
}

QString AuthTexts::invalidCredential(Language language)
{
    return textIn(language, "Invalid email or password. If you signed up with Google or Apple, use that button.",
                  "Неверный email или пароль. Если аккаунт заведён через Google или Apple, входи этой кнопкой.");
}

QString AuthTexts::emailInUse(Language language)
{
    return textIn(language, "This email already has an account. Sign in the way you did before.",
                  "У этой почты уже есть аккаунт. Войди тем же способом, что и в прошлый раз.");
}

QString AuthTexts::weakPassword(Language language)
{
    return textIn(language, "Password is too weak", "Пароль слишком простой");
}

QString AuthTexts::invalidEmail(Language language)
{
    return textIn(language, "Invalid email address", "Некорректный email");
}

QString AuthTexts::tooManyAttempts(Language language)
{
    return textIn(language, "Too many attempts. Please try again later.", "Слишком много попыток. Попробуй позже.");
}

QString AuthTexts::networkError(Language language)
{
    return textIn(language, "Network error. Check your connection.", "Ошибка сети. Проверь подключение.");
}

QString AuthTexts::browserUnavailable(Language language)
{
    return textIn(language, "Couldn't open a browser to sign in.", "Не удалось открыть браузер для входа.");
}

QString AuthTexts::sessionExpired(Language language)
{
    return textIn(language, "Session expired. Please sign in again.", "Сессия истекла. Войди снова.");
}

QString AuthTexts::serverError(Language language)
{
    return textIn(language, "Server error. Please try again later.", "Ошибка сервера. Попробуй позже.");
}

QString AuthTexts::authenticationFailed(Language language)
{
    return textIn(language, "Authentication failed", "Ошибка авторизации");
}

// The inserted parts come from settings and other tables, so they are joined, never read as patterns.
QString AuthTexts::closed(Language language, const QString& address)
{
    return textIn(language, "This account is closed for breaking the rules. Write to us at ",
                  "Аккаунт закрыт за нарушение правил. Если это ошибка, напиши нам: ") +
           address + mistakeTail(language);
}

QString AuthTexts::closedFor(Language language, const QString& rule, const QString& address)
{
    return textIn(language, "This account is closed: ", "Аккаунт закрыт: ") + rule + writeToUs(language) + address +
           mistakeTail(language);
}

QString AuthTexts::suspendedUntil(Language language, const QString& date, const QString& rule, const QString& address)
{
    return textIn(language, "This account is suspended until ", "Аккаунт приостановлен до ") + date +
           QStringLiteral(": ") + rule + writeToUs(language) + address + mistakeTail(language);
}

QString AuthTexts::writeToUs(Language language)
{
    return textIn(language, ". Write to us at ", ". Если это ошибка, напиши нам: ");
}

QString AuthTexts::mistakeTail(Language language)
{
    return textIn(language, " if you think this is a mistake.", "");
}

} // namespace qb
