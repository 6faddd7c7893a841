/*
 * Holds the wording of the lab screens in English and Russian. The methods keep no state and can
 * be called in any order: each picks a text by language, and some first by scene or feedback
 * phase. The scene methods take the same enumeration, so a new scene has to be considered in all
 * four of them. Where a scene has no body or action the result is an empty string, which the
 * caller has to expect.
 */
#include "features/lab/lab_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString LabTexts::vibeIntro(Language language)
{
    // English comes first and Russian second, here and in the calls below. Both are plain strings,
    // so swapping them would compile and show the wrong language.
    return textIn(language,
                  "The picker as the composer opens it, on a flat screen. The choice lands on the letter below.",
                  "Пикер, каким его открывает композер, на плоском экране. Выбор ложится в письмо ниже.");
}

QString LabTexts::iconsHeading(Language language)
{
    return textIn(language, "Vibe icons", "Знаки вайбов");
}

QString LabTexts::iconsSubtitle(Language language)
{
    // The number of signs is written out in both languages, so the text has to change when the set
    // of icons does.
    return textIn(language, "Six nature signs with inks for light and dark themes.",
                  "Шесть природных знаков в цветах светлой и тёмной темы.");
}

QString LabTexts::feedHeading(Language language)
{
    return textIn(language, "Beside the music", "Рядом с музыкой");
}

QString LabTexts::composerTitle(Language language)
{
    return textIn(language, "Open in the real composer", "Открыть в настоящем композере");
}

QString LabTexts::composerSubtitle(Language language)
{
    return textIn(language, "Physics is judged where the picker lives, not on a flat screen",
                  "Физику судят там, где пикер живёт, а не на плоском экране");
}

QString LabTexts::letterLabel(Language language)
{
    // The Russian text speaks to the user in the familiar singular, as the scene texts below do;
    // new wording should keep that tone.
    return textIn(language, "On your letter", "В твоём письме");
}

QString LabTexts::statesIntro(Language language)
{
    // This is a promise to the user: an action on the screen that did real work would make the
    // text untrue.
    return textIn(language, "App states. Every action here is a local preview.",
                  "Состояния приложения. Все действия здесь - локальные примеры.");
}

QString LabTexts::emptyTab(Language language)
{
    return textIn(language, "Empty screens", "Пустые экраны");
}

QString LabTexts::feedbackTab(Language language)
{
    // The ampersand is meant as a plain character. Qt controls that read it as a shortcut mark
    // need it doubled.
    return textIn(language, "Loading & feedback", "Загрузка и результат");
}

QString LabTexts::sceneLabel(LabEmptyScene scene, Language language)
{
    // There is no default case, so a compiler can warn when a new scene is not handled. The error
    // scene breaks out to the last return, where a value outside the enumeration ends too, so each
    // path gives a label.
    switch (scene) {
    case LabEmptyScene::mail:
        return textIn(language, "Mail", "Почта");
    case LabEmptyScene::library:
        return textIn(language, "Library", "Библиотека");
    case LabEmptyScene::conversation:
        return textIn(language, "Conversation", "Переписка");
    case LabEmptyScene::saved:
        return textIn(language, "Saved", "Сохранёнки");
    case LabEmptyScene::mailDetail:
        return textIn(language, "Mail pane", "Панель почты");
    case LabEmptyScene::settingsDetail:
        return textIn(language, "Settings pane", "Панель настроек");
    case LabEmptyScene::search:
        return textIn(language, "Search", "Поиск");
    case LabEmptyScene::archive:
        return textIn(language, "Archive", "Архив");
    case LabEmptyScene::error:
        break;
    }
    return textIn(language, "Error", "Ошибка");
}

// Uses the same way out as sceneLabel: a scene without a case of its own would get the title of a
// failed load.
QString LabTexts::sceneTitle(LabEmptyScene scene, Language language)
{
    switch (scene) {
    case LabEmptyScene::mail:
        return textIn(language, "Music is better shared", "Музыка, которой хочется делиться");
    case LabEmptyScene::library:
        return textIn(language, "A little quiet for now", "Пока тихо");
    case LabEmptyScene::conversation:
        return textIn(language, "A conversation can start with a song", "Переписка может начаться с песни");
    case LabEmptyScene::saved:
        return textIn(language, "Your saved tracks live here", "Здесь живут сохранёнки");
    case LabEmptyScene::mailDetail:
        return textIn(language, "A conversation will open here", "Переписка откроется здесь");
    case LabEmptyScene::settingsDetail:
        return textIn(language, "Choose a setting", "Выбери настройку");
    case LabEmptyScene::search:
        return textIn(language, "Nothing found", "Ничего не нашлось");
    case LabEmptyScene::archive:
        return textIn(language, "Archive is empty", "Архив пуст");
    case LabEmptyScene::error:
        break;
    }
    return textIn(language, "Could not load your music", "Не удалось загрузить музыку");
}

// Unlike the label and the title, the error scene has no body. It leaves the switch and gives an
// empty string, as an unlisted value would.
QString LabTexts::sceneBody(LabEmptyScene scene, Language language)
{
    switch (scene) {
    case LabEmptyScene::mail:
        // The Russian "your" is plural here, unlike in the other texts, because it means the user
        // and the friend together.
        return textIn(language, "Invite a friend or use an invitation. Your music letters will meet here.",
                      "Позови друга или прими приглашение. Здесь начнётся ваша музыкальная переписка.");
    case LabEmptyScene::library:
        return textIn(language, "Music from friends and tracks you save for yourself will find a place here.",
                      "Здесь будут треки от друзей и музыка, которую ты сохранишь для себя.");
    case LabEmptyScene::conversation:
        return textIn(language, "A track for a friend, a few words if you like. That is enough to begin.",
                      "Трек для друга и несколько слов, если хочется. Этого достаточно для начала.");
    case LabEmptyScene::saved:
        return textIn(language, "For a walk, a quiet evening, or another listen. Keep a track here for later.",
                      "Для прогулки, тихого вечера или ещё одного прослушивания. Здесь можно оставить трек на потом.");
    case LabEmptyScene::mailDetail:
        // This text and the next one point to the left, so they hold only while the book and the
        // settings list stand on that side of the pane.
        return textIn(language, "Pick a person in the book on the left", "Выбери человека в книге слева");
    case LabEmptyScene::settingsDetail:
        return textIn(language, "Choose from the list on the left", "Выбери из списка слева");
    case LabEmptyScene::search:
        return textIn(language, "Try a different track, artist or friend",
                      "Попробуй другой трек, исполнителя или друга");
    case LabEmptyScene::archive:
        return textIn(language, "Finished tracks quietly move here over time",
                      "Дослушанные треки со временем тихо переезжают сюда");
    case LabEmptyScene::error:
        break;
    }
    return {};
}

// An empty result means that the scene offers no action: mail gives "Invite a friend", archive
// gives nothing. The scenes without one are listed by name instead of falling under a default, so
// a new scene calls for a decision.
QString LabTexts::sceneAction(LabEmptyScene scene, Language language)
{
    switch (scene) {
    case LabEmptyScene::mail:
        return textIn(language, "Invite a friend", "Пригласить друга");
    case LabEmptyScene::conversation:
        return textIn(language, "Send the first track", "Отправить первый трек");
    case LabEmptyScene::saved:
        return textIn(language, "Send to yourself", "Отправить себе");
    case LabEmptyScene::search:
        return textIn(language, "Clear filters", "Сбросить фильтры");
    case LabEmptyScene::error:
        // Takes the wording from retry(), so a change there reaches the error scene as well.
        return retry(language);
    case LabEmptyScene::library:
    case LabEmptyScene::mailDetail:
    case LabEmptyScene::settingsDetail:
    case LabEmptyScene::archive:
        break;
    }
    return {};
}

// The mail scene's body names two ways to begin, while sceneAction gives one text for it, the
// invitation to a friend. This wording fits the other way.
QString LabTexts::invited(Language language)
{
    return textIn(language, "I have an invitation", "У меня есть приглашение");
}

QString LabTexts::retry(Language language)
{
    return textIn(language, "Retry", "Повторить");
}

QString LabTexts::loading(Language language)
{
    // The same words as status() gives for the loading phase, but written out separately; change
    // both to keep them alike.
    return textIn(language, "Updating", "Обновляем");
}

QString LabTexts::searchResult(Language language)
{
    // Answers the search scene's action: "Clear filters" there, "Filters cleared" here.
    return textIn(language, "Filters cleared", "Фильтры сброшены");
}

QString LabTexts::loadResult(Language language)
{
    // The counterpart of the error scene's title, which says that the music could not be loaded.
    return textIn(language, "Music is here", "Музыка загрузилась");
}

QString LabTexts::previewNote(Language language)
{
    // True only while the preview's actions send nothing, as statesIntro also says.
    return textIn(language, "Preview only. No invitations or tracks were sent.",
                  "Это пример. Приглашения и треки не отправлены.");
}

QString LabTexts::reset(Language language)
{
    return textIn(language, "Reset preview", "Сбросить пример");
}

QString LabTexts::feedbackIntro(Language language)
{
    // The Russian text is split over two literals that the compiler joins, so the space that ends
    // the first one is needed to part the words. The text also says that the result stays visible,
    // which has to match how the preview behaves.
    return textIn(language,
                  "The app component: loading, result and retry. Here the result stays visible for inspection.",
                  "Компонент из приложения: загрузка, результат и повторная попытка. Здесь результат остаётся на "
                  "экране для просмотра.");
}

QString LabTexts::playSuccess(Language language)
{
    return textIn(language, "Play success", "Показать успех");
}

QString LabTexts::playError(Language language)
{
    return textIn(language, "Play error", "Показать ошибку");
}

QString LabTexts::reducedMotion(Language language)
{
    return textIn(language, "Reduced motion", "Меньше движения");
}

QString LabTexts::specimenLabel(Language language)
{
    return textIn(language, "In the app", "В приложении");
}

QString LabTexts::refreshLabel(Language language)
{
    return textIn(language, "In a refresh indicator", "В индикаторе обновления");
}

QString LabTexts::status(LabFeedbackPhase phase, Language language)
{
    // Failure leaves the switch and shares the last return with values outside the enumeration, so
    // an unknown phase reads as a failed update and not as a success.
    switch (phase) {
    case LabFeedbackPhase::ready:
        return textIn(language, "Ready to try", "Готов к проверке");
    case LabFeedbackPhase::loading:
        return textIn(language, "Updating", "Обновляем");
    case LabFeedbackPhase::success:
        return textIn(language, "Up to date", "Обновлено");
    case LabFeedbackPhase::failure:
        break;
    }
    return textIn(language, "Could not update", "Не удалось обновить");
}

QString LabTexts::failureNote(Language language)
{
    // Fits only a failure that keeps the earlier content; after a first load that failed there
    // would be nothing to point to.
    return textIn(language, "Previously loaded content is still here.", "Уже загруженное осталось на месте.");
}

} // namespace qb
