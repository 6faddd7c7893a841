#pragma once

#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/media.h"
#include "core/data/models/patch.h"
#include "core/data/models/track_search_result.h"
#include "core/data/models/vibe.h"
#include "core/utils/controllers/state_type.h"
#include "features/composer/models/previous_send.h"
#include "features/composer/state/ordered_id_set.h"
#include "features/library/models/library_share.h"
#include "features/mail/models/correspondent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

namespace qb {

// Everything one open composer knows. `stateType` tracks the loading of the recipients only.
struct ComposerState {
    StateType stateType = StateType::idle;
    std::optional<Media> media = {};
    bool mediaLocked = false;
    bool isResolvingMedia = false;
    QList<Correspondent> recipients = {}; // the friends in the back end's order, then the user's own row
    OrderedIdSet selectedRecipientIds = {};
    bool selfSelected = false;
    bool newPersonSelected = false;
    bool recipientsLocked = false;
    std::optional<Vibe> vibe = {};
    QString note = {}; // as typed; trimmed only when sent
    std::optional<QString> replyToShareId = {};
    std::optional<QString> replyToMediaName = {};
    std::optional<QString> originShareId = {};
    QList<LibraryShare> libraryPicks = {};
    QList<PreviousSend> previousSends = {};
    QHash<QString, QString> platformNames = {}; // platform id to name
    QString query = {};
    QList<TrackSearchResult> searchResults = {};
    bool isSearching = false;
    bool searchSettled = false;
    bool lastfmConnected = false;
    QList<LastfmRecentTrack> recentTracks = {};
    std::optional<QString> busyRecentUrl = {};
    bool isSubmitting = false;
    std::exception_ptr error = {}; // compared by identity

    struct Changes {
        std::optional<StateType> stateType = {};
        Patch<std::optional<Media>> media = {};
        std::optional<bool> mediaLocked = {};
        std::optional<bool> isResolvingMedia = {};
        std::optional<QList<Correspondent>> recipients = {};
        std::optional<OrderedIdSet> selectedRecipientIds = {};
        std::optional<bool> selfSelected = {};
        std::optional<bool> newPersonSelected = {};
        std::optional<bool> recipientsLocked = {};
        Patch<std::optional<Vibe>> vibe = {};
        std::optional<QString> note = {};
        Patch<std::optional<QString>> replyToShareId = {};
        Patch<std::optional<QString>> replyToMediaName = {};
        Patch<std::optional<QString>> originShareId = {};
        std::optional<QList<LibraryShare>> libraryPicks = {};
        std::optional<QList<PreviousSend>> previousSends = {};
        std::optional<QHash<QString, QString>> platformNames = {};
        std::optional<QString> query = {};
        std::optional<QList<TrackSearchResult>> searchResults = {};
        std::optional<bool> isSearching = {};
        std::optional<bool> searchSettled = {};
        std::optional<bool> lastfmConnected = {};
        std::optional<QList<LastfmRecentTrack>> recentTracks = {};
        Patch<std::optional<QString>> busyRecentUrl = {};
        std::optional<bool> isSubmitting = {};
        Patch<std::exception_ptr> error = {};
    };
    ComposerState copyWith(const Changes& changes) const;

    // The correspondents have been loaded at least once.
    bool hasData() const { return !recipients.isEmpty(); }
    bool hasRecipient() const { return !selectedRecipientIds.isEmpty() || selfSelected || newPersonSelected; }
    // Pending media counts: the back end finishes resolving it after the send.
    bool canSend() const { return media && media->status() != MediaStatus::failed && hasRecipient() && !isSubmitting; }

    // The shelf for the query: below two characters every recent play and no library entry; else those
    // whose text holds every word of the query. Catalogue hits leave out what those two already offer.
    QList<LastfmRecentTrack> recentMatches() const;
    QList<LibraryShare> libraryMatches() const;
    QList<TrackSearchResult> catalogMatches() const;
    // A settled search of at least two characters that left the whole shelf empty.
    bool searchMissed() const;

    bool operator==(const ComposerState&) const = default;
};

} // namespace qb
