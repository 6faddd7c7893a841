#pragma once

#include "core/utils/async/sleeper.h"
#include "core/utils/controllers/state_controller.h"
#include "features/composer/data/composer_drafts.h"
#include "features/composer/models/composer_intent.h"
#include "features/composer/models/send_result.h"
#include "features/composer/state/composer_state.h"

#include <QPointer>
#include <memory>
#include <stop_token>

namespace qb {

class LarkMoorAPI;

// What one submit came to: the answer when the letter went, a failure when a send was tried and failed,
// neither when there was nothing to send (a letter already went from this composer, or it cannot go).
struct SubmitOutcome {
    std::optional<SendResult> result = {};
    bool failed = false;

    bool operator==(const SubmitOutcome&) const = default;
};

// One open composer: the intent it was opened with, the media, the recipients, vibe and note, the
// candidates to choose media from, and the send. Its draft is saved 400 ms after the last change.
class ComposerStateController : public StateController<ComposerState> {
    Q_OBJECT
public:
    ComposerStateController(std::shared_ptr<LarkMoorAPI> api, ComposerDrafts drafts, ComposerIntent intent,
                            Sleeper& sleeper = Sleeper::current());

    const ComposerIntent& intent() const { return _intent; }

    // Applies the intent (the first run also restores the draft), then follows the correspondents, the
    // library, the platforms and Last.fm until their watches end. A later run reloads those only.
    [[nodiscard]] QCoro::Task<> init();

    void toggleRecipient(const QString& id);
    void toggleSelf();
    void toggleNewPerson();
    void setNote(const QString& text);
    void setVibe(std::optional<Vibe> vibe);

    // Resolves a streaming link into the media; a failure also reaches the caller. Nothing while the
    // media is locked.
    [[nodiscard]] QCoro::Task<> setUrl(QString url);
    // A hit without links fails with NoLinkError before anything is queued.
    [[nodiscard]] QCoro::Task<> pickSearchResult(TrackSearchResult result);
    void pickFromLibrary(const LibraryShare& share);
    // The query when the catalogue knows several such tracks (shown as the search's results), else none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> pickRecentTrack(LastfmRecentTrack track);
    // Resolves the last link again when its media failed; never fails.
    [[nodiscard]] QCoro::Task<> retryMediaResolve();
    // A resolution still running is not stopped, and fills the media when it arrives.
    void clearTrack();
    void dismissTrackError();
    void setQuery(const QString& text);
    // Ends when the results are in or were discarded by a newer query, search or media.
    [[nodiscard]] QCoro::Task<> search(QString text);
    void clearSearch();

    // The back end's answer, or why there is none: the send failed, or there was nothing to send (a
    // letter already went from this composer, or it cannot go).
    [[nodiscard]] QCoro::Task<SubmitOutcome> submit();

    // Saves what changed since the last save now, not after the autosave's delay: the window is going.
    void flushDraft();
    // Stops the autosave and saves what changed since the last save, then disposes.
    void dispose() override;

private:
    [[nodiscard]] QCoro::Task<> _refreshSendHistory();

    [[nodiscard]] OpTask<> _init();
    void _applyIntent();
    [[nodiscard]] OpTask<> _restoreDraft();
    void _initFailed(const std::exception_ptr& error);
    [[nodiscard]] OpTask<> _followCorrespondents();
    // The selection without the draft's recipients who are not among `friends` (blocked or removed
    // since: shown nowhere, they could not be taken out and would fail every send); none when all stay.
    std::optional<OrderedIdSet> _withoutFormerFriends(const QList<Correspondent>& friends) const;
    [[nodiscard]] OpTask<> _followLibrary();
    [[nodiscard]] OpTask<> _followPlatforms();
    [[nodiscard]] OpTask<> _followLastfm();
    [[nodiscard]] OpTask<> _followSendHistory();
    [[nodiscard]] OpTask<std::optional<SendResult>> _submit();

    [[nodiscard]] OpTask<> _setUrl(QString url);
    void _takeMedia(const Media& media, Patch<std::exception_ptr> error);
    [[nodiscard]] static QCoro::Task<> _followMediaResolution(QPointer<ComposerStateController> self,
                                                              std::shared_ptr<LarkMoorAPI> api, Media media);
    // Disposed counts as gone: nobody hears of it any more.
    static bool _gone(const QPointer<ComposerStateController>& self);

    ComposerDraft _draftPayload() const;
    void _onDraftChanged();
    void _stopDraftTimer();
    [[nodiscard]] static QCoro::Task<> _awaitDraftTimer(QPointer<ComposerStateController> self, Sleeper* sleeper,
                                                        std::stop_token stop);

    std::shared_ptr<LarkMoorAPI> _api;
    ComposerDrafts _drafts;
    ComposerIntent _intent;
    Sleeper& _sleeper;
    QMetaObject::Connection _autosave;

    std::stop_source _draftTimer{std::nostopstate};
    bool _restored = false;
    bool _submitted = false;
    // Compared by value, not as JSON text: a long note would otherwise be encoded at every flush.
    ComposerDraft _baseline;
    ComposerDraft _lastSaved;
    QSet<QString> _draftRecipientIds; // restored from the draft, kept only while they are friends
    qint64 _searchGeneration = 0;     // moved on by whatever makes a running search's answer stale
    std::optional<QString> _lastResolvedUrl;
};

} // namespace qb
