#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "desktop_kit/focus_hand_over.h"
#include "features/profile/scope/lastfm_scope.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <optional>

namespace qb {

class AnimatedSize;
class ConfirmTile;
class KitButton;
class KitText;
class KitTile;
class SettingsQuestion;
class StateCrossfade;

// The Last.fm page: the link's state from the scope above the profile space, as one of five phases
// that cross-fade and resize into each other, and the actions that drive it. Busy changes a phase in
// place, so the focused control stays where it was.
class LastfmContent : public SettingsBody {
    Q_OBJECT
public:
    enum class Phase { loading, failed, invitation, awaiting, connected };
    static constexpr int resizeMs = 200;

    static Phase phaseOf(const LastfmState& state);

    explicit LastfmContent(QWidget* parent = nullptr);
    ~LastfmContent() override;

    std::optional<Phase> phase() const { return _phase; }
    StateCrossfade& crossfade() const { return *_crossfade; }
    // What eases the page's height between phases.
    QWidget& frame() const;
    // The current phase's controls, where it has them.
    KitButton* connectButton() const;
    KitText* expiredNote() const { return _expired; }
    SettingsQuestion* awaitingQuestion() const { return _question; }
    KitTile* accountTile() const { return _account; }
    ConfirmTile* disconnectTile() const { return _disconnectTile; }

private:
    void apply();
    QWidget* build(Phase phase, const LastfmState& state, Language language);
    QWidget* buildInvitation(Language language);
    QWidget* buildConnected(const LastfmConnection& connection, Language language);
    void applyInPlace(const LastfmState& state);

    // Each re-checks the page after its wait: it may have gone with the profile space.
    QCoro::Task<> _connect();
    QCoro::Task<> _check();
    QCoro::Task<> _disconnect();

    AnimatedSize* _frame;
    StateCrossfade* _crossfade;
    QPointer<QWidget> _phaseView;
    // The keyboard on an action that moves the page to another phase (or on the phase that goes): it lands
    // on the first action of the next phase that stands still.
    FocusHandOver _phaseFocus;
    std::optional<Phase> _phase;
    std::optional<LastfmConnection> _shownConnection;
    std::optional<Language> _language;
    QPointer<KitButton> _connectButton;
    QPointer<KitText> _expired;
    QPointer<QWidget> _expiredGap;
    QPointer<SettingsQuestion> _question;
    QPointer<KitTile> _account;
    QPointer<ConfirmTile> _disconnectTile;
    ScopeLink<LastfmScope> _lastfm;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
