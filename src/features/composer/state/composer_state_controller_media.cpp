// Choosing the media: links, catalogue hits, library entries and recent plays, and the catalogue search.
#include "features/composer/state/composer_state_controller.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "features/composer/models/track_not_in_catalog_exception.h"

namespace qb {

namespace {

// Has to agree with the lower limit in the shelf. If this were 3, a typed "ab" would filter the
// shelf but never be searched, so searchMissed could not become true for it.
constexpr qsizetype kMinimumSearch = 2;

const std::exception_ptr& notInCatalog()
{
    // One shared object, because the state compares errors by identity: a newly made exception
    // each time would make otherwise equal states differ.
    static const std::exception_ptr error = std::make_exception_ptr(TrackNotInCatalogException());
    return error;
}

} // namespace

bool ComposerStateController::_gone(const QPointer<ComposerStateController>& self)
{
    // The null check comes first, as a destroyed controller cannot be asked whether it is
    // disposed.
    return !self || self->isDisposed();
}

QCoro::Task<> ComposerStateController::setUrl(QString url)
{
    // The failure goes into the state through the handler and also on to the caller. The link is
    // captured by value because the operation reads it later than this call.
    return rethrowing(
        QStringLiteral("set url"), [this, url] { return _setUrl(url); },
        [this](std::exception_ptr error) {
            // A library pick in between has already moved on.
            if (state().isResolvingMedia)
                setState(state().copyWith({.isResolvingMedia = false, .error = error}));
        });
}

OpTask<> ComposerStateController::_setUrl(QString url)
{
    if (state().mediaLocked)
        co_return;
    setState(state().copyWith({.isResolvingMedia = true, .error = clear}));
    const Media media = co_await _api->resolveMediaUrl(url);
    // isResolvingMedia doubles as the mark that the answer is still wanted. _takeMedia resets it,
    // so a library pick made during the wait wins; clearTrack leaves it set, so the answer still
    // arrives.
    if (!state().isResolvingMedia)
        co_return;
    // Recorded only for an answer that is used; a link that fails to resolve leaves the earlier
    // one in place for retryMediaResolve.
    _lastResolvedUrl = url;
    // The empty patch leaves the error alone, unlike `clear`, which removes it.
    _takeMedia(media, {});
    spawnDetached(_followMediaResolution(this, _api, media), QStringLiteral("ComposerStateController media"));
    Log::info(QStringLiteral("[ComposerStateController] Resolved media from url (%1)").arg(toName(media.status())));
}

void ComposerStateController::_takeMedia(const Media& media, Patch<std::exception_ptr> error)
{
    // Discards the answer of a search still running, which would otherwise fill the shelf again
    // after the choice.
    ++_searchGeneration;
    setState(state().copyWith({
        .media = media,
        .isResolvingMedia = false,
        .previousSends = QList<PreviousSend>(),
        .query = QString(),
        .searchResults = QList<TrackSearchResult>(),
        .isSearching = false,
        .searchSettled = false,
        .error = std::move(error),
    }));
    // Comes after the state change, because _followSendHistory reads the id to watch from the
    // state.
    spawnDetached(_refreshSendHistory(), QStringLiteral("ComposerStateController send history"));
}

// Static and detached like the draft timer. It holds its own share of the api, so the polling does
// not depend on the controller's members.
QCoro::Task<> ComposerStateController::_followMediaResolution(QPointer<ComposerStateController> self,
                                                              std::shared_ptr<LarkMoorAPI> api, Media media)
{
    if (media.status() != MediaStatus::pending)
        co_return;
    const QString id = media.id();
    // Also true once the composer is gone, so the polling stops with it.
    const auto moved = [self, id] { return _gone(self) || !self->state().media || self->state().media->id() != id; };
    try {
        const Media resolved = co_await api->awaitMediaReady(media, moved);
        // Asked again after the wait, since the media can change or the composer go away without
        // the polling having noticed.
        if (moved())
            co_return;
        // Only the media is replaced. _takeMedia would also wipe the query and results the user
        // may have typed since.
        self->setState(self->state().copyWith({.media = resolved}));
        Log::info(
            QStringLiteral("[ComposerStateController] Media %1 resolved to %2").arg(id, toName(resolved.status())));
    } catch (const AppException& error) {
        // The media stays pending in the state, which canSend accepts, so the letter can still go.
        Log::warning(QStringLiteral("[ComposerStateController] Failed to follow media resolution: ") +
                     error.toString());
    }
}

QCoro::Task<> ComposerStateController::pickSearchResult(TrackSearchResult result)
{
    // A hit without links fails here, before anything is queued.
    const QString url = result.resolveUrl();
    co_await setUrl(url);
}

void ComposerStateController::pickFromLibrary(const LibraryShare& share)
{
    if (state().mediaLocked)
        return;
    // isResolvingMedia goes false: a link still resolving then drops its answer.
    _takeMedia(share.media, clear);
}

QCoro::Task<std::optional<QString>> ComposerStateController::pickRecentTrack(LastfmRecentTrack track)
{
    // busyRecentUrl also works as a lock: a second pick during a lookup does nothing.
    if (state().mediaLocked || state().busyRecentUrl)
        co_return std::nullopt;
    setState(state().copyWith({.busyRecentUrl = track.url, .error = clear}));
    // After the wait `this` may be gone, so the check goes through these locals before any member
    // is touched.
    const QPointer<ComposerStateController> self = this;
    const std::shared_ptr<LarkMoorAPI> api = _api;
    const QString query = track.searchQuery();
    QList<TrackSearchResult> hits;
    std::exception_ptr failure;
    try {
        QList<TrackSearchResult> found = co_await api->searchTracks(query);
        hits = std::move(found);
    } catch (const AppException& error) {
        Log::warning(QStringLiteral("[ComposerStateController] Recent track lookup failed: ") + error.toString());
        // Carried out of the handler, because the state may be changed only after the check that
        // the composer is still there.
        failure = std::current_exception();
    }
    if (_gone(self))
        co_return std::nullopt;
    if (failure) {
        setState(state().copyWith({.busyRecentUrl = clear, .error = failure}));
        co_return std::nullopt;
    }
    setState(state().copyWith({.busyRecentUrl = clear}));
    if (hits.isEmpty()) {
        setState(state().copyWith({.error = notInCatalog()}));
        co_return std::nullopt;
    }
    // No hit gives an error and one hit is resolved at once. With several, say 3, they become the
    // search results, and the query is returned for the caller to show.
    if (hits.size() == 1) {
        // setUrl has by then put a failure into the state, so it need not reach the caller too.
        co_await quietly(setUrl(hits.first().resolveUrl()));
        co_return std::nullopt;
    }
    ++_searchGeneration;
    // The query is set directly, since setQuery would empty the results that belong to it.
    setState(state().copyWith({.query = query, .searchResults = hits, .isSearching = false, .searchSettled = true}));
    co_return query;
}

QCoro::Task<> ComposerStateController::retryMediaResolve()
{
    if (!_lastResolvedUrl || !state().media || state().media->status() != MediaStatus::failed)
        co_return;
    // Removed first, so the failed media is not shown while its link is resolved again.
    setState(state().copyWith({.media = clear}));
    co_await quietly(setUrl(*_lastResolvedUrl));
}

void ComposerStateController::clearTrack()
{
    if (state().mediaLocked)
        return;
    // The earlier sends belong to the media and go with it; the query and its results stay.
    setState(state().copyWith({.media = clear, .previousSends = QList<PreviousSend>(), .error = clear}));
}

void ComposerStateController::dismissTrackError()
{
    if (state().error)
        setState(state().copyWith({.error = clear}));
}

void ComposerStateController::setQuery(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Compared after trimming: going from "abba" to "abba " keeps the results and does not discard
    // a running search.
    if (trimmed == state().query)
        return;
    ++_searchGeneration;
    setState(state().copyWith(
        {.query = trimmed, .searchResults = QList<TrackSearchResult>(), .isSearching = false, .searchSettled = false}));
}

QCoro::Task<> ComposerStateController::search(QString text)
{
    const QString trimmed = text.trimmed();
    // A changed query empties the old results at once, while searching the same one again keeps
    // them until the answer comes. This also has to precede the token, because it can move the
    // generation on: from 4 to 5 here, then token 6, and any later 7 discards the answer.
    setQuery(trimmed);
    if (trimmed.size() < kMinimumSearch)
        co_return;
    // Whatever changes the query or the media meanwhile moves the generation on and so discards this answer.
    const qint64 token = ++_searchGeneration;
    setState(state().copyWith({.isSearching = true, .searchSettled = false}));
    const QPointer<ComposerStateController> self = this;
    const std::shared_ptr<LarkMoorAPI> api = _api;
    QList<TrackSearchResult> hits;
    try {
        QList<TrackSearchResult> found = co_await api->searchTracks(trimmed);
        hits = std::move(found);
    } catch (const AppException& error) {
        // A failed search puts no error into the state. It settles with no hits, just like a
        // search that found nothing.
        Log::warning(QStringLiteral("[ComposerStateController] Search failed: ") + error.toString());
    }
    // The composer is checked first, because _searchGeneration is a member and cannot be read once
    // the controller is gone.
    if (_gone(self) || _searchGeneration != token)
        co_return;
    setState(state().copyWith({.searchResults = hits, .isSearching = false, .searchSettled = true}));
}

void ComposerStateController::clearSearch()
{
    // Moved on even when the check below finds nothing to clear, so that no running answer gets
    // through.
    ++_searchGeneration;
    const ComposerState& now = state();
    if (now.query.isEmpty() && now.searchResults.isEmpty() && !now.isSearching)
        return;
    setState(now.copyWith({.query = QString(),
                           .searchResults = QList<TrackSearchResult>(),
                           .isSearching = false,
                           .searchSettled = false}));
}

} // namespace qb
