/*
 * Builds the next composer state from the present one and a set of changes, leaving the present
 * one as it was. Plain fields go through keepOr, where an empty optional means no change. Fields
 * that may themselves be empty go through a Patch, so that "leave it" and "set it to nothing" stay
 * apart.
 */
#include "features/composer/state/composer_state.h"

namespace qb {

ComposerState ComposerState::copyWith(const Changes& c) const
{
    // The initializers have to follow the order of the struct's declaration. A field missing from
    // this list would still compile but fall back to its default on each copy, so a new field
    // belongs in the struct, in Changes and here.
    return {
        .stateType = keepOr(c.stateType, stateType),
        .media = c.media.or_(media),
        .mediaLocked = keepOr(c.mediaLocked, mediaLocked),
        .isResolvingMedia = keepOr(c.isResolvingMedia, isResolvingMedia),
        .recipients = keepOr(c.recipients, recipients),
        .selectedRecipientIds = keepOr(c.selectedRecipientIds, selectedRecipientIds),
        .selfSelected = keepOr(c.selfSelected, selfSelected),
        .newPersonSelected = keepOr(c.newPersonSelected, newPersonSelected),
        .recipientsLocked = keepOr(c.recipientsLocked, recipientsLocked),
        .vibe = c.vibe.or_(vibe),
        .note = keepOr(c.note, note),
        .replyToShareId = c.replyToShareId.or_(replyToShareId),
        .replyToMediaName = c.replyToMediaName.or_(replyToMediaName),
        .originShareId = c.originShareId.or_(originShareId),
        .libraryPicks = keepOr(c.libraryPicks, libraryPicks),
        .previousSends = keepOr(c.previousSends, previousSends),
        .platformNames = keepOr(c.platformNames, platformNames),
        .query = keepOr(c.query, query),
        .searchResults = keepOr(c.searchResults, searchResults),
        .isSearching = keepOr(c.isSearching, isSearching),
        .searchSettled = keepOr(c.searchSettled, searchSettled),
        .lastfmConnected = keepOr(c.lastfmConnected, lastfmConnected),
        .recentTracks = keepOr(c.recentTracks, recentTracks),
        .busyRecentUrl = c.busyRecentUrl.or_(busyRecentUrl),
        .isSubmitting = keepOr(c.isSubmitting, isSubmitting),
        .error = c.error.or_(error),
    };
}

} // namespace qb
