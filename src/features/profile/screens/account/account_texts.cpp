/*
 * Gives the account pages their wording: each function passes an English and a Russian text to
 * textIn with the language the caller names. Nothing is stored, so a caller that shows a text must
 * ask again when the language changes. Texts with a reason or an address are chosen first and
 * filled afterwards, which is why both wordings need the %1 marker.
 */
#include "features/profile/screens/account/account_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString AccountTexts::profilePhoto(Language language)
{
    // The crop page uses this both as its title and as the spoken name of the crop circle, so a
    // new wording must suit both.
    return textIn(language, "Profile photo", "Фото профиля");
}

QString AccountTexts::done(Language language)
{
    return textIn(language, "Done", "Готово");
}

QString AccountTexts::couldNotOpenPhoto(Language language)
{
    // The crop page shows this when rendering the crop fails, too, and not only when a file cannot
    // be read.
    return textIn(language, "Couldn't open the photo", "Не удалось открыть фото");
}

QString AccountTexts::couldNotSave(Language language)
{
    return textIn(language, "Couldn't save", "Не удалось сохранить");
}

QString AccountTexts::displayName(Language language)
{
    return textIn(language, "Display name", "Видимое имя");
}

QString AccountTexts::nameRule(Language language)
{
    // The limits are plain words here and nothing in this function checks a name against them. If
    // the rule changes, both wordings must change with it.
    return textIn(language, "2 to 16 characters", "От 2 до 16 символов");
}

QString AccountTexts::username(Language language)
{
    return textIn(language, "Username", "Никнейм");
}

QString AccountTexts::usernameRule(Language language)
{
    // As with the name, the lengths and the allowed characters are only stated, and both languages
    // must state the same ones.
    return textIn(language, "4 to 12 characters: latin letters, digits, dot, underscore",
                  "От 4 до 12 символов: латиница, цифры, точка, подчёркивание");
}

QString AccountTexts::nameRemoved(const QString& reason, Language language)
{
    // The reason goes in as it is, whatever its language. If a wording lost its %1, QString::arg
    // would print a warning and the reason would be missing from the text.
    return textIn(language, "Name removed: %1", "Имя убрано: %1").arg(reason);
}

QString AccountTexts::usernameRemoved(const QString& reason, Language language)
{
    return textIn(language, "Username removed: %1", "Ник убран: %1").arg(reason);
}

QString AccountTexts::photoRemoved(const QString& reason, Language language)
{
    return textIn(language, "Photo removed: %1", "Фото убрано: %1").arg(reason);
}

QString AccountTexts::changePhoto(Language language)
{
    return textIn(language, "Change photo", "Сменить фото");
}

QString AccountTexts::removePhoto(Language language)
{
    return textIn(language, "Remove photo", "Убрать фото");
}

QString AccountTexts::writeToUs(const QString& address, Language language)
{
    // The address stands in the middle of the English sentence and at the end of the Russian one,
    // so a marker is used where joining strings would fix one word order.
    return textIn(language, "Write to us at %1 if you think this is a mistake.", "Если это ошибка, напиши нам: %1")
        .arg(address);
}

QString AccountTexts::signInMethod(SignInMethod method, Language language)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added method. Email leaves the switch and takes the return at the end.
    switch (method) {
    case SignInMethod::email:
        break;
    case SignInMethod::google:
        return textIn(language, "Google account", "Аккаунт Google");
    case SignInMethod::apple:
        return textIn(language, "Apple ID", "Apple ID");
    }
    return textIn(language, "Email and password", "Почта и пароль");
}

QString AccountTexts::signOut(Language language)
{
    return textIn(language, "Sign out", "Выйти");
}

QString AccountTexts::signOutQuestion(Language language)
{
    return textIn(language, "Sign out of Quillbay?", "Выйти из Quillbay?");
}

QString AccountTexts::signOutBody(Language language)
{
    return textIn(language, "Your tracks and conversations stay on the server and come back when you sign in again.",
                  "Треки и переписки останутся на сервере и вернутся, когда войдёшь снова.");
}

QString AccountTexts::deleteAccount(Language language)
{
    return textIn(language, "Delete account", "Удалить аккаунт");
}

QString AccountTexts::deleteQuestion(Language language)
{
    return textIn(language, "Delete your account for good?", "Удалить аккаунт насовсем?");
}

QString AccountTexts::deleteBody(Language language)
{
    // Neighbouring literals are joined with nothing between them, so the space at the end of a
    // piece is what separates the words.
    return textIn(language,
                  "Your profile, library and conversations will be gone. Tracks you sent to friends stay in their "
                  "mailboxes, without your name.",
                  "Профиль, библиотека и переписки исчезнут. Треки, которые ты отправлял друзьям, останутся у них, "
                  "но уже без твоего имени.");
}

QString AccountTexts::holdToDelete(Language language)
{
    return textIn(language, "Hold to delete", "Удерживай, чтобы удалить");
}

QString AccountTexts::save(Language language)
{
    return textIn(language, "Save", "Сохранить");
}

QString AccountTexts::usernameTaken(Language language)
{
    return textIn(language, "This username is already taken", "Это имя пользователя уже занято");
}

QString AccountTexts::rejectedByReview(Language language)
{
    return textIn(language, "This didn't pass review. Try saying it differently.",
                  "Это не прошло проверку. Попробуй сказать иначе.");
}

QString AccountTexts::couldNotDelete(Language language)
{
    return textIn(language, "Couldn't delete the account", "Не удалось удалить аккаунт");
}

} // namespace qb
