#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The composer's texts in each language: the sheet and its letter, the candidate shelf, the library door,
// the note and the recipients.
struct ComposerTexts {
    static QString nowPlaying(Language language);
    static QString yourSaves(Language language);
    // Put before a sender's name.
    static QString fromPrefix(Language language);
    static QString nothingFound(Language language);
    static QString fromYourLibrary(Language language);
    static QString noteHint(Language language);

    // The sheet, the letter and the recipients.
    static QString sendMusic(Language language);
    static QString whatAreWeSending(Language language);
    static QString findATrack(Language language);
    static QString pasteFromClipboard(Language language);
    static QString notInCatalog(Language language);
    static QString noMediaAtLink(Language language);
    static QString clipboardEmpty(Language language);
    static QString inReplyTo(Language language);
    static QString to(Language language);
    static QString you(Language language);
    static QString newPerson(Language language);
    static QString newPersonExplained(Language language);
    static QString chooseRecipients(Language language);
    static QString send(Language language);
    static QString recipientsFailed(Language language);
    static QString albumWentOutTo(Language language);
    static QString trackWentOutTo(Language language);
    static QString failedToSend(Language language);
};

} // namespace qb
