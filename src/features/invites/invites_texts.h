/*
 * Declares the wording used by the invites sheets and by the handler of opened invite links. The
 * functions are static and the struct has no fields, so callers need no instance and pass the
 * language on each call. The returned string does not follow later language changes.
 */
#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The invites' texts in each language.
struct InvitesTexts {
    static QString acceptQuestion(Language language);
    static QString acceptMessage(Language language);
    static QString accept(Language language);
    static QString notNow(Language language);
    // Outcome of accepting; acceptFailed is its counterpart when the accept operation answers
    // false.
    static QString accepted(Language language);
    static QString acceptFailed(Language language);
    static QString invites(Language language);
    static QString inviteAFriend(Language language);
    static QString iWasInvited(Language language);
    static QString howManyPeople(Language language);
    static QString createAndShare(Language language);
    static QString createFailed(Language language);
    static QString acceptBody(Language language);
    static QString pasteFromClipboard(Language language);
    // Kept apart from acceptFailed: here no link was found, so nothing was sent.
    static QString noInviteInClipboard(Language language);
    static QString emptyList(Language language);
    static QString invite(Language language);
    // Ends in a space, ready for text to be appended.
    static QString carries(Language language);
    static QString inviteCopied(Language language);
    static QString acceptanceLimit(Language language);
    static QString noLimit(Language language);
    static QString share(Language language);
    static QString revoke(Language language);
    static QString revokeQuestion(Language language);
    static QString revokeMessage(Language language);
    static QString cancel(Language language);
    static QString revokeFailed(Language language);
    // The same in every language, yet it takes one like its neighbours.
    static QString limitHint(Language language);
    // "<title> · <count>"
    static QString counted(const QString& title, qsizetype count);
    // A limited invite's usage: "<used> of <limit> uses", or "<used> из <limit>".
    static QString limitedUsage(qint64 used, qint64 limit, Language language);
};

} // namespace qb
