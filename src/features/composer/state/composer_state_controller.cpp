/*
 * Carries one open composer from its intent to the send. The state is filled from the intent and
 * the stored draft, then kept current by watches on correspondents, library, platforms and
 * Last.fm. Every change replaces the state through copyWith, and the change signal restarts the
 * draft timer. Autosaving works only between the end of the restore, marked by _restored, and a
 * successful send, marked by _submitted. The last save has to come before the base class disposes,
 * because flushDraft does nothing afterwards.
 */
#include "features/composer/state/composer_state_controller.h"

#include "core/data/models/lastfm_connection.h"
#include "core/data/models/platform.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "features/composer/models/composer_submission.h"
#include "features/composer/state/composer_init_error.h"
#include "features/mail/models/correspondents_response.h"

#include <array>

namespace qb {

namespace {

using namespace std::chrono_literals;

// Each change starts the wait anew: changes at 0, 300 and 600 ms lead to one save at about 1000
// ms.
constexpr auto kDraftDelay = 400ms;
constexpr qsizetype kLibraryPicks = 12;

// Faults pass on as they are; failures of the follows are named together.
[[noreturn]] void throwInitFailures(const QList<std::exception_ptr>& failures)
{
    // The first failure that is not an AppException is thrown alone, and the rest are dropped with
    // it. Only when all are AppExceptions do they travel together in a ComposerInitError.
    for (const std::exception_ptr& failure : failures) {
        if (!errorAs<AppException>(failure))
            std::rethrow_exception(failure);
    }
    throw ComposerInitError(failures);
}

} // namespace

// The sleeper is kept by reference and handed on to the draft timers as a pointer, so it has to
// outlive both the controller and its timers.
ComposerStateController::ComposerStateController(std::shared_ptr<LarkMoorAPI> api, ComposerDrafts drafts,
                                                 ComposerIntent intent, Sleeper& sleeper)
    : StateController(ComposerState{}), _api(std::move(api)), _drafts(std::move(drafts)), _intent(std::move(intent)),
      _sleeper(sleeper)
{
    // Connected before init has run; _onDraftChanged ignores changes until _restored is set. The
    // handle is kept so that dispose can cut this one connection.
    _autosave = connect(this, &ControllerBase::stateChanged, this, &ComposerStateController::_onDraftChanged);
}

QCoro::Task<> ComposerStateController::init()
{
    return run(
        QStringLiteral("init"), [this] { return _init(); }, [this](std::exception_ptr error) { _initFailed(error); });
}

OpTask<> ComposerStateController::_init()
{
    _applyIntent();
    // Done once only: loading the draft again on a retry would overwrite what the user has changed
    // since.
    if (!_restored)
        co_await _restoreDraft();
    // The media can come from the intent or from the draft, so this waits for both. It is detached
    // because init does not depend on the history.
    if (state().media)
        spawnDetached(_refreshSendHistory(), QStringLiteral("ComposerStateController send history"));

    // All four run at once; each is awaited to its end, so one failing does not cut the others short.
    std::array<OpTask<>, 4> follows{_followCorrespondents(), _followLibrary(), _followPlatforms(), _followLastfm()};
    QList<std::exception_ptr> failures;
    for (OpTask<>& follow : follows) {
        try {
            co_await follow;
        } catch (...) {
            // Kept in the order of the array. If the library and the platforms both fail, the list
            // holds two entries and is thrown after the last follow has ended.
            failures.append(std::current_exception());
        }
    }
    if (!failures.isEmpty())
        throwInitFailures(failures);
    Log::info(
        QStringLiteral("[ComposerStateController] Initialized with %1 recipients").arg(state().recipients.size()));
}

void ComposerStateController::_applyIntent()
{
    // A retry after a failed load keeps what the user has chosen since, but not the failed run's error.
    if (_restored) {
        setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
        return;
    }
    // What is set here is what _restoreDraft takes as its baseline, so it has to come first.
    setState(state().copyWith({
        .stateType = StateType::loading,
        .media = _intent.media,
        .mediaLocked = _intent.mediaLocked,
        .selectedRecipientIds = _intent.recipientId ? OrderedIdSet::of({*_intent.recipientId}) : OrderedIdSet(),
        .selfSelected = _intent.selfSelected,
        .newPersonSelected = _intent.newPersonSelected,
        .recipientsLocked = _intent.recipientsLocked,
        .replyToShareId = _intent.replyToShareId,
        .replyToMediaName = _intent.replyToMediaName,
        .originShareId = _intent.originShareId,
        .error = clear,
    }));
}

OpTask<> ComposerStateController::_restoreDraft()
{
    // Taken before the draft is applied, so it describes what the intent alone gives. flushDraft
    // compares with it to decide between saving a draft and clearing it.
    _baseline = _draftPayload();
    const std::optional<ComposerDraft> draft = co_await _drafts.load(_intent);
    if (draft) {
        const ComposerState& now = state();
        ComposerState::Changes changes{.vibe = draft->vibe, .note = draft->note};
        // A draft without media leaves the media of the intent in place.
        if (!now.mediaLocked && draft->media)
            changes.media = *draft->media;
        // With unlocked recipients the draft's selection replaces the one from the intent as a
        // whole; the two are not merged.
        if (!now.recipientsLocked) {
            changes.selectedRecipientIds = OrderedIdSet::of(draft->recipientIds);
            // Remembered apart from the selection, so that _withoutFormerFriends can tell restored
            // ids from those the user picked later.
            _draftRecipientIds = QSet<QString>(draft->recipientIds.cbegin(), draft->recipientIds.cend());
            changes.selfSelected = draft->selfSelected;
            changes.newPersonSelected = draft->newPersonSelected;
        }
        setState(now.copyWith(changes));
    }
    // Read after the draft is in the state, so a flush without further changes finds equal
    // payloads and writes nothing. _restored is set last, which keeps the restore itself from
    // counting as a change to save.
    _lastSaved = _draftPayload();
    _restored = true;
}

void ComposerStateController::_initFailed(const std::exception_ptr& error)
{
    // Once recipients are shown, a failed reload changes nothing the user sees.
    if (state().hasData())
        return;
    setState(state().copyWith({.stateType = StateType::failure, .error = error}));
}

OpTask<> ComposerStateController::_followCorrespondents()
{
    auto books = _api->watchCorrespondents();
    QCORO_FOREACH(const CorrespondentsResponse& book, books)
    {
        QList<Correspondent> recipients = book.friends;
        // The user's own row is always added, so even an answer without friends gives a list of
        // one, and hasData holds from the first answer on.
        recipients.append(book.self);
        // List and selection change in one step, so no state shows the new list with a dropped
        // recipient still selected.
        setState(state().copyWith({
            .stateType = StateType::success,
            .recipients = std::move(recipients),
            .selectedRecipientIds = _withoutFormerFriends(book.friends),
        }));
    }
}

std::optional<OrderedIdSet> ComposerStateController::_withoutFormerFriends(const QList<Correspondent>& friends) const
{
    // Without restored ids there is nothing to check. Returning no value leaves the field out of
    // the change, and copyWith keeps the selection.
    if (_draftRecipientIds.isEmpty())
        return std::nullopt;
    QSet<QString> friendIds;
    friendIds.reserve(friends.size());
    for (const Correspondent& person : friends)
        friendIds.insert(person.id);
    QList<QString> kept;
    // An id is dropped only if it came from the draft and is no friend. With a, b and c selected,
    // a as the only friend and a and b from the draft, a stays as a friend, c stays as the user's
    // own choice and b goes: 3 - 2 = 1 dropped.
    for (const QString& id : state().selectedRecipientIds.ids()) {
        if (friendIds.contains(id) || !_draftRecipientIds.contains(id))
            kept.append(id);
    }
    const qsizetype dropped = state().selectedRecipientIds.size() - kept.size();
    if (dropped == 0)
        return std::nullopt;
    Log::info(QStringLiteral("[ComposerStateController] Dropped %1 draft recipients who are not friends").arg(dropped));
    return OrderedIdSet::of(kept);
}

OpTask<> ComposerStateController::_followLibrary()
{
    auto lists = _api->watchLibrary(false);
    QCORO_FOREACH(const QList<LibraryShare>& shares, lists)
    {
        QList<LibraryShare> picks;
        // Archived shares do not use up a place: if 3 of the first 15 are archived, the other 12
        // are taken. The order of the answer is kept.
        for (const LibraryShare& share : shares) {
            if (picks.size() == kLibraryPicks)
                break;
            if (!share.archived)
                picks.append(share);
        }
        setState(state().copyWith({.libraryPicks = std::move(picks)}));
    }
}

OpTask<> ComposerStateController::_followPlatforms()
{
    auto lists = _api->watchPlatforms();
    QCORO_FOREACH(const QList<Platform>& platforms, lists)
    {
        // Built anew for each answer, so a platform that is no longer listed loses its name. For a
        // repeated id the last name wins.
        QHash<QString, QString> names;
        for (const Platform& platform : platforms)
            names.insert(platform.id, platform.name);
        setState(state().copyWith({.platformNames = std::move(names)}));
    }
}

OpTask<> ComposerStateController::_followLastfm()
{
    // Only an AppException ends here, and it never reaches the failures collected by _init.
    // Anything else passes through to them.
    try {
        auto connections = _api->watchLastfmConnection();
        QCORO_FOREACH(const LastfmConnection& connection, connections)
        {
            setState(state().copyWith({.lastfmConnected = connection.connected}));
            if (!connection.connected) {
                // Plays from a connection that has ended must not stay on the shelf. The check
                // avoids a state change when there are none.
                if (!state().recentTracks.isEmpty())
                    setState(state().copyWith({.recentTracks = QList<LastfmRecentTrack>()}));
                continue;
            }
            // This inner watch runs to its end before the next connection answer is handled.
            auto lists = _api->watchLastfmRecentTracks();
            QCORO_FOREACH(const QList<LastfmRecentTrack>& tracks, lists)
            {
                setState(state().copyWith({.recentTracks = tracks}));
            }
        }
    } catch (const AppException& error) {
        // The shelf is a convenience: the composer works without it.
        Log::warning(QStringLiteral("[ComposerStateController] Last.fm shelf unavailable: ") + error.toString());
    }
}

void ComposerStateController::toggleRecipient(const QString& id)
{
    // Locked recipients are those of the intent. The call then changes no state, so it starts no
    // draft timer either.
    if (state().recipientsLocked)
        return;
    setState(state().copyWith({.selectedRecipientIds = state().selectedRecipientIds.toggled(id)}));
}

void ComposerStateController::toggleSelf()
{
    if (state().recipientsLocked)
        return;
    setState(state().copyWith({.selfSelected = !state().selfSelected}));
}

void ComposerStateController::toggleNewPerson()
{
    if (state().recipientsLocked)
        return;
    setState(state().copyWith({.newPersonSelected = !state().newPersonSelected}));
}

void ComposerStateController::setNote(const QString& text)
{
    setState(state().copyWith({.note = text}));
}

void ComposerStateController::setVibe(std::optional<Vibe> vibe)
{
    setState(state().copyWith({.vibe = vibe}));
}

QCoro::Task<> ComposerStateController::_refreshSendHistory()
{
    // No error handler is passed here, unlike in init, so this code puts no error into the state.
    return run(QStringLiteral("refresh send history"), [this] { return _followSendHistory(); });
}

OpTask<> ComposerStateController::_followSendHistory()
{
    // Without media there is nothing to watch, and sends listed for an earlier one must not stay.
    if (!state().media) {
        if (!state().previousSends.isEmpty())
            setState(state().copyWith({.previousSends = QList<PreviousSend>()}));
        co_return;
    }
    // Copied, because the state's media may be replaced between two answers; each answer is
    // checked against this id.
    const QString id = state().media->id();
    auto lists = _api->watchMediaSends(id);
    QCORO_FOREACH(const QList<PreviousSend>& sends, lists)
    {
        // Another media was chosen meanwhile: leaving the loop ends the watch.
        if (!state().media || state().media->id() != id)
            break;
        setState(state().copyWith({.previousSends = sends}));
    }
}

QCoro::Task<SubmitOutcome> ComposerStateController::submit()
{
    // Told apart from a send that was never tried, which is no failure to show.
    bool failed = false;
    // The outer optional is empty when the send threw, the inner one when _submit had nothing to
    // send. value_or folds both into an empty result, and `failed` keeps them apart.
    const std::optional<std::optional<SendResult>> sent = co_await outcome<std::optional<SendResult>>(
        QStringLiteral("submit"), [this] { return _submit(); },
        [this, &failed](std::exception_ptr error) {
            // The lambda writes to a local of this coroutine, which stays alive because the
            // operation is awaited here.
            failed = true;
            // With isSubmitting false again and _submitted still unset, the user can try the same
            // letter once more.
            setState(state().copyWith({.isSubmitting = false, .error = error}));
        });
    co_return SubmitOutcome{.result = sent.value_or(std::nullopt), .failed = failed};
}

OpTask<std::optional<SendResult>> ComposerStateController::_submit()
{
    // One letter per composer: a second press after a success sends nothing.
    if (_submitted || !state().canSend())
        co_return std::nullopt;
    // Set before the first wait, so a second press during the send fails canSend.
    setState(state().copyWith({.isSubmitting = true, .error = clear}));
    // Refers to the controller's own state, so it is taken after the setState above and read only
    // before the wait; the submission holds all that is sent.
    const ComposerState& now = state();
    // Only the copy that is sent is trimmed: " hi " goes out as "hi", and a note of spaces alone
    // goes out as none.
    const QString note = now.note.trimmed();
    ComposerSubmission submission{
        .mediaId = now.media->id(),
        .recipientIds = now.selectedRecipientIds.ids(),
        .toSelf = now.selfSelected,
        .toNewPerson = now.newPersonSelected,
        .vibe = now.vibe,
        .note = note.isEmpty() ? std::nullopt : std::optional(note),
        .replyToShareId = now.replyToShareId,
        .originShareId = now.originShareId,
    };
    const SendResult result = co_await _api->sendShares(std::move(submission));
    // Has to come before the state change below, which would otherwise start a new draft timer. It
    // also keeps the flush in dispose from storing the sent letter again.
    _submitted = true;
    _stopDraftTimer();
    setState(state().copyWith({.isSubmitting = false}));
    spawnDetached(_drafts.clear(_intent), QStringLiteral("ComposerStateController draft"));
    Log::info(QStringLiteral("[ComposerStateController] Sent %1 shares").arg(result.shareIds.size()));
    co_return result;
}

void ComposerStateController::dispose()
{
    if (isDisposed())
        return;
    // Stopped here as well because flushDraft returns early, before its own stop, when nothing was
    // restored or the letter is sent.
    _stopDraftTimer();
    disconnect(_autosave);
    // A change made just before closing is still saved.
    flushDraft();
    // Comes last: once isDisposed is true, flushDraft would return without saving.
    StateController::dispose();
}

// Serves the baseline, the last saved value and each flush, so equal states must give equal
// payloads. Locked parts keep their defaults and so never make a difference.
ComposerDraft ComposerStateController::_draftPayload() const
{
    const ComposerState& now = state();
    ComposerDraft draft{.vibe = now.vibe, .note = now.note};
    // Locked parts come from the intent anyway.
    if (!now.mediaLocked)
        draft.media = now.media;
    if (!now.recipientsLocked) {
        draft.recipientIds = now.selectedRecipientIds.ids();
        draft.selfSelected = now.selfSelected;
        draft.newPersonSelected = now.newPersonSelected;
    }
    return draft;
}

void ComposerStateController::_onDraftChanged()
{
    if (!_restored || _submitted)
        return;
    _stopDraftTimer();
    // A stopped source cannot be used again, so each wait gets a new one, and the earlier wait
    // keeps its own stopped token.
    _draftTimer = std::stop_source();
    spawnDetached(_awaitDraftTimer(this, &_sleeper, _draftTimer.get_token()),
                  QStringLiteral("ComposerStateController draft timer"));
}

// Static, because the detached wait can outlast the controller. The QPointer turns null when the
// controller is destroyed, where a plain `this` would dangle.
QCoro::Task<> ComposerStateController::_awaitDraftTimer(QPointer<ComposerStateController> self, Sleeper* sleeper,
                                                        std::stop_token stop)
{
    co_await sleeper->sleep(kDraftDelay, stop);
    // Checked after the wait, since a newer change, a flush or the end of the controller may have
    // come during it.
    if (!self || stop.stop_requested())
        co_return;
    self->flushDraft();
}

void ComposerStateController::flushDraft()
{
    if (isDisposed() || !_restored || _submitted)
        return;
    _stopDraftTimer();
    const ComposerDraft draft = _draftPayload();
    // Typing a word and deleting it again within the delay ends here without a write.
    if (draft == _lastSaved)
        return;
    // Recorded before the detached write has finished, so a second flush in the meantime does not
    // write the same draft again.
    _lastSaved = draft;
    // Back at what the intent alone gives: nothing is worth keeping.
    if (draft == _baseline)
        spawnDetached(_drafts.clear(_intent), QStringLiteral("ComposerStateController draft"));
    else
        spawnDetached(_drafts.save(_intent, draft), QStringLiteral("ComposerStateController draft"));
}

void ComposerStateController::_stopDraftTimer()
{
    // Before the first change the source has no stop state, and the request does nothing;
    // repeating it does no harm either.
    _draftTimer.request_stop();
}

} // namespace qb
