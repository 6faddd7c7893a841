#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/invites/models/pending_invite.h"
#include "features/invites/scope/invites_scope.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

class KitButton;
class KitIcon;
class KitText;
class SheetCardHeader;
class TappableArea;
class WaveformLoader;

// One invite: what it carries, its link (a tap copies it), its acceptance limit, Share and Revoke. It
// shows the invite as the list holds it now, or as it was opened once the list no longer does.
class InviteLinkCard : public QWidget {
    Q_OBJECT
public:
    // `close` takes this card's sheet alone away.
    InviteLinkCard(PendingInvite invite, std::function<void()> close, QWidget* parent = nullptr);

    // The invite shown now.
    const PendingInvite& invite() const { return _shown; }
    SheetCardHeader* header() const { return _header; }
    KitText* mediaLine() const { return _media; }
    TappableArea* linkBox() const { return _linkBox; }
    KitText* limitText() const { return _limit; }
    KitButton* shareButton() const { return _share; }
    KitButton* revokeButton() const { return _revoke; }

private:
    void refresh();
    void _copyLink();
    static QCoro::Task<> _confirmRevoke(QPointer<InviteLinkCard> card, QString id);

    PendingInvite _opened;
    PendingInvite _shown;
    std::function<void()> _close;
    SheetCardHeader* _header;
    QWidget* _mediaRow;
    KitText* _media;
    KitText* _link;
    TappableArea* _linkBox;
    KitText* _limitLabel;
    KitText* _limit;
    KitButton* _share;
    KitButton* _revoke;
    KitIcon* _revokeIcon;
    WaveformLoader* _revokeLoader;
    ScopeLink<InvitesScope> _invites;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
