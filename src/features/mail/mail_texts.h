#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The mail book's texts in each language: the rows' titles and event lines, the person actions, the book's
// states, panel and search, and the conversation's letters.
struct MailTexts {
    static QString self(Language language);
    // What assistive technology says for a row's pin glyph and its fresh mark.
    static QString pinned(Language language);
    static QString fresh(Language language);
    // Who sent a letter, as assistive technology says it before the rest of the letter.
    static QString youSent(Language language);
    static QString personSent(const QString& name, Language language);
    static QString selfSent(Language language, const QString& mediaName);
    static QString tracksToYourself(Language language);

    static QString nowFriends(Language language);
    static QString noMusicYet(Language language);
    static QString newMedia(Language language, bool album);
    static QString sentYou(Language language, const QString& mediaName);
    static QString repliedWith(Language language, bool album);
    static QString repliedWithTo(Language language, bool album, const QString& mediaName);
    static QString newReaction(Language language);
    static QString reactedTo(Language language, const QString& mediaName);

    static QString sendTrack(Language language);
    static QString pin(Language language);
    static QString unpin(Language language);
    static QString report(Language language);
    static QString block(Language language);
    static QString couldNotBlock(Language language);

    // The conversation's letters and the reaction sheet.
    static QString waiting(Language language);
    static QString inReplyTo(Language language);
    static QString howWasIt(Language language);
    static QString react(Language language);
    static QString replyWithTrack(Language language);
    static QString forward(Language language);
    static QString showChain(Language language);

    static QString failedToLoad(Language language);
    static QString retry(Language language);
    static QString emptyTitle(Language language);
    static QString emptyBody(Language language);
    static QString inviteFriend(Language language);
    static QString haveInvitation(Language language);
    static QString search(Language language);
    static QString invite(Language language);

    static QString searchPeople(Language language);
    static QString clear(Language language);
    static QString close(Language language);
    static QString nobodyFound(Language language);
    static QString tryDifferentName(Language language);
    static QString clearFilters(Language language);

    // The conversation screen and its chrome.
    static QString failedToLoadConversation(Language language);
    static QString today(Language language);
    static QString yesterday(Language language);
    static QString savedTracksTitle(Language language);
    static QString savedTracksBody(Language language);
    static QString sendToYourself(Language language);
    static QString startWithSongTitle(Language language);
    static QString startWithSongBody(Language language);
    static QString sendFirstTrack(Language language);
    static QString chain(Language language);
    static QString toLatestLetter(Language language);
};

} // namespace qb
