/*
 * Shows the state of a Last.fm link as one of five phases and runs the connect, check and
 * disconnect actions. State or localization changes arrive through scope links and lead to apply,
 * which maps the state to a phase, builds a new view when phase, language or shown connection
 * differ, and otherwise adjusts the present view in place. The actions are detached coroutines
 * that call the scope's controller; they report failures by toast and leave the view to the state
 * changes. _phaseFocus carries keyboard focus across a rebuild and is spent once loading has
 * ended.
 */
#include "features/profile/screens/lastfm/lastfm_content.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/animated_size.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_toast.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/toaster.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/settings_block.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_question.h"

#include <QVBoxLayout>
#include <cmath>

namespace qb {

namespace {

constexpr int kExpiredGap = 8;
constexpr int kConnectGap = 16;
constexpr qreal kConnectLoaderSize = 16;
constexpr qreal kAccountIconSize = 20;
constexpr int kBetweenTiles = 8;
constexpr int kInvitationPadding = 12;

// A phase that is not a settings group of its own still keeps a group's space below it.
QWidget* spacedColumn(QList<QWidget*> children)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, SettingsGroup::below);
    layout->setSpacing(kBetweenTiles);
    for (QWidget* child : std::as_const(children))
        layout->addWidget(child);
    return column;
}

QWidget* groupOf(QWidget* child)
{
    return new SettingsGroup(std::nullopt, {new SettingsBlock(child)});
}

} // namespace

// The order decides. Without a connection record the phase is failed or loading; once a record
// exists, a later failure no longer leads to the failed phase. A state with a record that is not
// connected, not awaiting and marked failure gives invitation. Awaiting is tested before connected
// and wins over it.
LastfmContent::Phase LastfmContent::phaseOf(const LastfmState& state)
{
    if (!state.connection && state.stateType == StateType::failure)
        return Phase::failed;
    if (!state.connection)
        return Phase::loading;
    if (state.awaiting)
        return Phase::awaiting;
    if (state.connection->connected)
        return Phase::connected;
    return Phase::invitation;
}

LastfmContent::LastfmContent(QWidget* parent)
    : SettingsBody({}, parent), _crossfade(new StateCrossfade),
      _lastfm(this, &LastfmScope::stateChanged, [this](LastfmScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    _frame = new AnimatedSize(_crossfade, std::chrono::milliseconds(resizeMs));
    column()->insertWidget(1, _frame);
}

LastfmContent::~LastfmContent() = default;

QWidget& LastfmContent::frame() const
{
    return *_frame;
}

KitButton* LastfmContent::connectButton() const
{
    return _connectButton;
}

void LastfmContent::apply()
{
    const LastfmScope* scope = _lastfm.get();
    const AppLocalizationsScope* texts = _texts.get();
    // Either link can call this while the other has not found its scope; nothing is built until
    // both are there.
    if (!scope || !texts)
        return;
    const LastfmState& state = scope->state();
    const Language language = texts->localizations().language();
    const Phase phase = phaseOf(state);
    // Kept for the connected phase alone, so a changed record in another phase does not rebuild
    // the view. Within the connected phase a new username or date does, since those are written
    // into the widgets at build time.
    const std::optional<LastfmConnection> connection = phase == Phase::connected ? state.connection : std::nullopt;
    if (phase != _phase || language != _language || connection != _shownConnection) {
        _phase = phase;
        _language = language;
        _shownConnection = connection;
        // Cleared before build, which sets just the ones its phase uses. applyInPlace relies on
        // null to tell which widgets the current view has.
        _connectButton = nullptr;
        _expired = nullptr;
        _expiredGap = nullptr;
        _question = nullptr;
        _account = nullptr;
        _disconnectTile = nullptr;
        // Taken before the old view is replaced. An empty result must not overwrite the focus
        // noted when a button was pressed, because disabling that button has already taken the
        // focus from it.
        if (FocusHandOver held = FocusHandOver::ofFocusIn(_crossfade); !held.isEmpty())
            _phaseFocus = held;
        _phaseView = build(phase, state, language);
        _crossfade->setContent(int(phase), _phaseView);
    }
    // Runs after a rebuild too: a new invitation gets its busy state and the visibility of its
    // expiry text here.
    applyInPlace(state);
    // Waits for loading to end, as the buttons are disabled until then. If the view offers no
    // focus stop, the note is kept for a later call; once used it is cleared, so later updates
    // don't pull the focus back.
    if (!_phaseFocus.isEmpty() && state.stateType != StateType::loading) {
        if (QWidget* first = FocusHandOver::firstStopIn(_phaseView)) {
            _phaseFocus.to(first);
            _phaseFocus = {};
        }
    }
}

QWidget* LastfmContent::build(Phase phase, const LastfmState& state, Language language)
{
    switch (phase) {
    case Phase::loading:
        return groupOf(new LoadingState);
    case Phase::failed:
        return groupOf(new ErrorState(
            ProfileTexts::lastfmLoadFailed(language),
            [this] { spawnDetached(LastfmScope::scopeControllerOf(this).load(), QStringLiteral("lastfm page retry")); },
            ProfileTexts::retry(language)));
    case Phase::invitation:
        return buildInvitation(language);
    case Phase::awaiting:
        _question =
            new SettingsQuestion({.title = ProfileTexts::lastfmAwaitingTitle(language),
                                  .body = ProfileTexts::lastfmAwaitingBody(language),
                                  .primaryLabel = ProfileTexts::lastfmCheck(language),
                                  .onConfirm = [this] { spawnDetached(_check(), QStringLiteral("lastfm check")); },
                                  .onCancel = [this] { LastfmScope::scopeControllerOf(this).cancel(); },
                                  .busy = state.stateType == StateType::loading});
        return spacedColumn({_question});
    case Phase::connected:
        // The dereference holds because phaseOf gives connected just for a state that has a
        // connection.
        return buildConnected(*state.connection, language);
    }
    // phaseOf returns one of the five phases handled above, so its results do not get here.
    return nullptr;
}

QWidget* LastfmContent::buildInvitation(Language language)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kInvitationPadding, kInvitationPadding, kInvitationPadding, kInvitationPadding);
    column->setSpacing(0);
    auto* invitation = new KitText(ProfileTexts::lastfmInvitation(language));
    invitation->setWrapping(true);
    invitation->setStyle([invitation](const KitTheme&) { return AppThemeContext::textTheme(invitation).bodyMedium; });
    column->addWidget(invitation);
    // Built whether or not the link has expired; applyInPlace shows or hides it, so a change of
    // that flag alone needs no rebuild.
    _expired = new KitText(ProfileTexts::lastfmExpired(language));
    _expired->setWrapping(true);
    // The style callback keeps this label's own pointer, since the member is reset at the next
    // rebuild.
    KitText* expired = _expired;
    _expired->setStyle([expired](const KitTheme&) { return AppThemeContext::textDestructive(expired).bodyMedium; });
    // A widget and not layout spacing, so that it can be hidden together with the text and leave
    // no empty gap.
    _expiredGap = new QWidget;
    _expiredGap->setFixedHeight(kExpiredGap);
    column->addWidget(_expiredGap);
    column->addWidget(_expired);
    column->addSpacing(kConnectGap);
    _connectButton = new KitButton(KitButton::Variant::primary, ProfileTexts::lastfmConnect(language));
    _connectButton->setOnPressed([this] {
        // Noted before the connection starts: loading disables this button, and the focus would be
        // gone by the time the next phase is built.
        _phaseFocus = FocusHandOver::ofFocusIn(this);
        spawnDetached(_connect(), QStringLiteral("lastfm connect"));
    });
    column->addWidget(_connectButton);
    return groupOf(content);
}

// Reached through apply, which has already found a localizations scope; the unchecked scope lookup
// for the locale depends on that.
QWidget* LastfmContent::buildConnected(const LastfmConnection& connection, Language language)
{
    auto* item = new KitItem;
    item->setPrefix(new KitIcon(LucideGlyph::user2, kAccountIconSize));
    // A connection without a username is titled with the service's name.
    item->setTitle(KitItem::titleText(connection.username.value_or(QStringLiteral("Last.fm"))));
    if (connection.connectedAt) {
        // As the back end wrote it: the date is not moved into the local zone.
        const QLocale locale(maybeScopeOf<AppLocalizationsScope>(this)->localizations().localeName());
        item->setSubtitle(
            KitItem::subtitleText(ProfileTexts::lastfmConnectedSince(language) +
                                  formatSkeleton(connection.connectedAt->toDateTime(), DateSkeleton::yMMMd, locale)));
    }
    _account = new KitTile(item);
    // Only a view of the link: nothing to press.
    _account->setFocusPolicy(Qt::NoFocus);
    auto* note = new KitText(ProfileTexts::lastfmConnectedNote(language));
    note->setWrapping(true);
    note->setStyle([note](const KitTheme&) { return AppThemeContext::textMuted(note).bodyMedium; });
    auto* noteBox = new QWidget;
    auto* noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(kInvitationPadding, kInvitationPadding, kInvitationPadding, kInvitationPadding);
    noteColumn->addWidget(note);
    _disconnectTile = new ConfirmTile({.icon = LucideGlyph::linkBroken,
                                       .label = ProfileTexts::lastfmDisconnect(language),
                                       .question = ProfileTexts::lastfmDisconnectQuestion(language),
                                       .body = ProfileTexts::lastfmDisconnectBody(language),
                                       .confirmLabel = ProfileTexts::lastfmDisconnect(language),
                                       .onConfirm = [this] {
                                           // ConfirmTile has turned back to its row before it
                                           // calls this, so a keyboard focus handed over from the
                                           // question is found on the row.
                                           _phaseFocus = FocusHandOver::ofFocusIn(this);
                                           spawnDetached(_disconnect(), QStringLiteral("lastfm disconnect"));
                                       }});
    auto* group = new SettingsGroup(std::nullopt, {_account, new SettingsBlock(noteBox)});
    // The group's bottom margin of 8 and the column's spacing of 8 put the disconnect tile 16
    // below the group; the larger space under a group comes from the column's own bottom margin.
    group->layout()->setContentsMargins(0, 0, 0, kBetweenTiles);
    return spacedColumn({group, _disconnectTile});
}

void LastfmContent::applyInPlace(const LastfmState& state)
{
    const bool busy = state.stateType == StateType::loading;
    // Equal means the button is out of step. Enabled while busy, true == true, it is disabled and
    // given a loader; on the next loading state false == true fails, so the running loader is not
    // replaced by a new one.
    if (_connectButton && _connectButton->isEnabled() == busy) {
        _connectButton->setEnabled(!busy);
        _connectButton->setLeading(busy ? new WaveformLoader(kConnectLoaderSize) : nullptr);
    }
    if (_expired) {
        // The gap is created and cleared along with the text, so one test covers both.
        _expired->setVisible(state.expired);
        _expiredGap->setVisible(state.expired);
    }
    if (_question)
        _question->setBusy(busy);
    if (_disconnectTile)
        _disconnectTile->setBusy(busy);
}

QCoro::Task<> LastfmContent::_connect()
{
    // The page can be closed while the browser step runs, so members and scope lookups are used
    // after the await just when self is still set. Success shows nothing here: the new state
    // reaches apply through the scope link.
    QPointer<LastfmContent> self(this);
    try {
        co_await LastfmScope::scopeControllerOf(this).connect();
    } catch (const BrowserUnavailableException& error) {
        if (self)
            showErrorToast(this, ProfileTexts::lastfmNoBrowser(AppLocalizationsScope::languageAt(this)), &error);
    } catch (const AppException& error) {
        if (self)
            showErrorToast(this, ProfileTexts::lastfmUnreachable(AppLocalizationsScope::languageAt(this)), &error);
    }
}

QCoro::Task<> LastfmContent::_check()
{
    QPointer<LastfmContent> self(this);
    const LastfmCheck result = co_await LastfmScope::scopeControllerOf(this).check();
    // The language lookup and the toasts below need a living widget.
    if (!self)
        co_return;
    const Language language = AppLocalizationsScope::languageAt(this);
    // Still pending is not an error and gets a plain toast. A result that is neither pending nor
    // failed needs no message.
    if (result == LastfmCheck::pending) {
        KitToast toast;
        toast.title = ProfileTexts::lastfmPending(language);
        Toaster::of(this).show(std::move(toast));
    } else if (result == LastfmCheck::failed) {
        // check reports failure by its result, so the cause is fetched from the state. An
        // exception_ptr can be looked into just by rethrowing it: a std::exception is passed on to
        // the toast, while a missing cause or another type gives the same message without details.
        const std::exception_ptr cause = LastfmScope::stateOf(this).error;
        try {
            if (cause)
                std::rethrow_exception(cause);
            showErrorToast(this, ProfileTexts::lastfmUnreachable(language));
        } catch (const std::exception& error) {
            showErrorToast(this, ProfileTexts::lastfmUnreachable(language), &error);
        } catch (...) {
            showErrorToast(this, ProfileTexts::lastfmUnreachable(language));
        }
    }
}

QCoro::Task<> LastfmContent::_disconnect()
{
    QPointer<LastfmContent> self(this);
    try {
        co_await LastfmScope::scopeControllerOf(this).disconnect();
    } catch (const AppException& error) {
        // On failure the toast is the sole step taken here; the connected view is not changed by
        // this method.
        if (self)
            showErrorToast(this, ProfileTexts::lastfmUnreachable(AppLocalizationsScope::languageAt(this)), &error);
    }
}

} // namespace qb
