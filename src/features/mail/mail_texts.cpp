/*
 * Supplies the mail feature's wording in English and Russian. Each function hands both versions to
 * textIn, English first and Russian second, and the language argument picks one. Nothing is stored
 * between calls, so a caller must ask again when the language changes. Functions that take a name
 * join it to the chosen phrase unchanged, so the spaces and colons at the edges of those phrases
 * are part of the result.
 */
#include "features/mail/mail_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString MailTexts::self(Language language)
{
    return textIn(language, "You", "Ты");
}

// Lower case, unlike the commands Pin and Unpin below: this describes a state. The Russian form is
// neuter and agrees with no particular noun.
QString MailTexts::pinned(Language language)
{
    return textIn(language, "pinned", "закреплено");
}

QString MailTexts::fresh(Language language)
{
    return textIn(language, "new", "новое");
}

// Russian past tense shows the subject's gender, so the ending in brackets covers both forms.
// personSent does the same.
QString MailTexts::youSent(Language language)
{
    return textIn(language, "You sent", "Ты отправил(а)");
}

// The name comes first in both languages, so each phrase opens with a space: "Ann" gives "Ann
// sent" in English.
QString MailTexts::personSent(const QString& name, Language language)
{
    return name + textIn(language, " sent", " отправил(а)");
}

// The prefix ends in a space that separates it from the name: "Blue" gives "You: Blue".
QString MailTexts::selfSent(Language language, const QString& mediaName)
{
    return textIn(language, "You: ", "Ты: ") + mediaName;
}

QString MailTexts::tracksToYourself(Language language)
{
    return textIn(language, "Tracks to yourself", "Треки себе");
}

QString MailTexts::nowFriends(Language language)
{
    return textIn(language, "You are now friends", "Теперь вы друзья");
}

QString MailTexts::noMusicYet(Language language)
{
    return textIn(language, "No music exchanged yet", "Между вами ещё нет музыки");
}

// The flag picks a whole phrase instead of inserting a noun, so each language keeps its own
// wording for albums and tracks.
QString MailTexts::newMedia(Language language, bool album)
{
    return album ? textIn(language, "New album", "Новый альбом") : textIn(language, "New track", "Новый трек");
}

// The two versions are built differently: English is a sentence the name completes, Russian a
// label with a colon. The Russian one therefore needs no gendered verb.
QString MailTexts::sentYou(Language language, const QString& mediaName)
{
    return textIn(language, "Sent you ", "Новый трек: ") + mediaName;
}

// The short form without a media name. repliedWithTo has its own phrases ending in "to " and "на
// ", so a change of wording here has to be made there too.
QString MailTexts::repliedWith(Language language, bool album)
{
    return album ? textIn(language, "Replied with an album", "Ответ альбомом")
                 : textIn(language, "Replied with a track", "Ответ треком");
}

QString MailTexts::repliedWithTo(Language language, bool album, const QString& mediaName)
{
    // The brackets matter because + binds tighter than ?:. Without them the name would join only
    // the track phrase, and an album reply to "Blue" would read "Replied with an album to " with
    // nothing after it.
    return (album ? textIn(language, "Replied with an album to ", "Ответ альбомом на ")
                  : textIn(language, "Replied with a track to ", "Ответ треком на ")) +
           mediaName;
}

QString MailTexts::newReaction(Language language)
{
    return textIn(language, "New reaction", "Новая реакция");
}

// The Russian phrase puts the name after a preposition, and the name is inserted as it stands,
// without a case ending.
QString MailTexts::reactedTo(Language language, const QString& mediaName)
{
    return textIn(language, "Reacted to ", "Реакция на ") + mediaName;
}

QString MailTexts::sendTrack(Language language)
{
    return textIn(language, "Send a track", "Отправить трек");
}

// Pin and unpin are separate texts with no state check, so the caller chooses the one that matches
// the current state.
QString MailTexts::pin(Language language)
{
    return textIn(language, "Pin", "Закрепить");
}

QString MailTexts::unpin(Language language)
{
    return textIn(language, "Unpin", "Открепить");
}

QString MailTexts::report(Language language)
{
    return textIn(language, "Report", "Пожаловаться");
}

QString MailTexts::block(Language language)
{
    return textIn(language, "Block", "Заблокировать");
}

QString MailTexts::couldNotBlock(Language language)
{
    return textIn(language, "Couldn't block", "Не удалось заблокировать");
}

QString MailTexts::waiting(Language language)
{
    return textIn(language, "Waiting", "Ждёт");
}

QString MailTexts::inReplyTo(Language language)
{
    return textIn(language, "In reply to", "В ответ на");
}

QString MailTexts::howWasIt(Language language)
{
    return textIn(language, "How was it?", "Как тебе?");
}

// English uses a verb and Russian a noun, so the Russian text is a label, not a command like its
// neighbours.
QString MailTexts::react(Language language)
{
    return textIn(language, "React", "Реакция");
}

QString MailTexts::replyWithTrack(Language language)
{
    return textIn(language, "Reply with a track", "Ответить треком");
}

QString MailTexts::forward(Language language)
{
    return textIn(language, "Forward", "Переслать");
}

QString MailTexts::showChain(Language language)
{
    return textIn(language, "Show chain", "Показать цепочку");
}

QString MailTexts::failedToLoad(Language language)
{
    return textIn(language, "Failed to load your mail", "Не удалось загрузить почту");
}

// Names a single conversation, while failedToLoad speaks of the whole mail, so the two are not
// interchangeable.
QString MailTexts::failedToLoadConversation(Language language)
{
    return textIn(language, "Failed to load the conversation", "Не удалось загрузить переписку");
}

QString MailTexts::retry(Language language)
{
    return textIn(language, "Retry", "Повторить");
}

QString MailTexts::emptyTitle(Language language)
{
    return textIn(language, "Music is better shared", "Музыка, которой хочется делиться");
}

// The Russian text addresses the reader informally, as the other Russian texts here do with "ты"
// or its verb forms. New wording should keep that tone.
QString MailTexts::emptyBody(Language language)
{
    return textIn(language, "Invite a friend or use an invitation. Your music letters will meet here.",
                  "Позови друга или прими приглашение. Здесь начнётся ваша музыкальная переписка.");
}

QString MailTexts::inviteFriend(Language language)
{
    return textIn(language, "Invite a friend", "Пригласить друга");
}

QString MailTexts::haveInvitation(Language language)
{
    return textIn(language, "I have an invitation", "У меня есть приглашение");
}

QString MailTexts::search(Language language)
{
    return textIn(language, "Search", "Поиск");
}

// A one-word counterpart of inviteFriend. Russian uses a different verb here, so neither text can
// be cut out of the other.
QString MailTexts::invite(Language language)
{
    return textIn(language, "Invite", "Позвать");
}

QString MailTexts::searchPeople(Language language)
{
    return textIn(language, "Search people", "Поиск по людям");
}

// Within MailTexts the bare name clear means this function and hides any clear from an outer
// scope.
QString MailTexts::clear(Language language)
{
    return textIn(language, "Clear", "Очистить");
}

QString MailTexts::close(Language language)
{
    return textIn(language, "Close", "Закрыть");
}

QString MailTexts::nobodyFound(Language language)
{
    return textIn(language, "Nobody found", "Никого не нашлось");
}

QString MailTexts::tryDifferentName(Language language)
{
    return textIn(language, "Try a different name or username", "Попробуй другое имя или ник");
}

// Russian says "reset" here, not the "clear" of the function above, so the two labels share a verb
// only in English.
QString MailTexts::clearFilters(Language language)
{
    return textIn(language, "Clear filters", "Сбросить фильтры");
}

QString MailTexts::today(Language language)
{
    return textIn(language, "Today", "Сегодня");
}

QString MailTexts::yesterday(Language language)
{
    return textIn(language, "Yesterday", "Вчера");
}

QString MailTexts::savedTracksTitle(Language language)
{
    return textIn(language, "Your saved tracks live here", "Здесь живут сохранёнки");
}

// The two versions match in sense, not word for word, so a change to one needs its counterpart
// rewritten by hand.
QString MailTexts::savedTracksBody(Language language)
{
    return textIn(language, "For a walk, a quiet evening, or another listen. Keep a track here for later.",
                  "Для прогулки, тихого вечера или ещё одного прослушивания. Здесь можно оставить трек на потом.");
}

QString MailTexts::sendToYourself(Language language)
{
    return textIn(language, "Send to yourself", "Отправить себе");
}

QString MailTexts::startWithSongTitle(Language language)
{
    return textIn(language, "A conversation can start with a song", "Переписка может начаться с песни");
}

QString MailTexts::startWithSongBody(Language language)
{
    return textIn(language, "A track for a friend, a few words if you like. That is enough to begin.",
                  "Трек для друга и несколько слов, если хочется. Этого достаточно для начала.");
}

QString MailTexts::sendFirstTrack(Language language)
{
    return textIn(language, "Send the first track", "Отправить первый трек");
}

QString MailTexts::chain(Language language)
{
    return textIn(language, "Chain", "Цепочка");
}

// The Russian text says "fresh letter" where English says "latest"; both point to the newest one.
QString MailTexts::toLatestLetter(Language language)
{
    return textIn(language, "To the latest letter", "К свежему письму");
}

} // namespace qb
