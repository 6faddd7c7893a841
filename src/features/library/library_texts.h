/*
 * Offers the library's wording as static lookups that keep no state. The caller passes the
 * language each time, so a widget that stays on screen has to ask again when the language changes.
 */
#pragma once

#include "core/data/models/language.h"
#include "core/utils/formatting/relative_date_bucket.h"

#include <QString>

namespace qb {

// The library's texts in each language.
struct LibraryTexts {
    static QString openIn(Language language);
    // A failed load has a title and a retry label but no body, unlike the empty states below,
    // which come as pairs of title and body.
    static QString loadErrorTitle(Language language);
    static QString loadErrorRetry(Language language);
    static QString emptyLibraryTitle(Language language);
    static QString emptyLibraryBody(Language language);
    static QString emptyArchiveTitle(Language language);
    static QString emptyArchiveBody(Language language);
    static QString emptySearchTitle(Language language);
    static QString emptySearchBody(Language language);
    static QString clearFilters(Language language);
    static QString more(Language language);
    static QString unarchive(Language language);
    static QString replyWithTrack(Language language);
    static QString forward(Language language);
    // Not interchangeable with `archiveChip`: the English is the same, but the Russian here means
    // "to the archive" and there names the archive itself.
    static QString archive(Language language);
    static QString report(Language language);
    static QString searchHint(Language language);
    static QString statusFresh(Language language);
    static QString statusOpened(Language language);
    static QString statusReacted(Language language);
    static QString dateChip(Language language);
    static QString archiveChip(Language language);
    static QString fromChip(Language language);
    static QString artistChip(Language language);
    static QString vibeChip(Language language);
    static QString statusChip(Language language);
    // The label of an archive group.
    static QString bucket(RelativeDateBucket bucket, Language language);
};

} // namespace qb
