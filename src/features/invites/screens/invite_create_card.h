#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/invites/scope/invites_scope.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qb {

class InviteLimitDial;
class KitButton;
class KitIcon;
class KitText;
class SheetCardHeader;
class WaveformLoader;

// Creates an invite for as many people as the dial says (1 until it is turned) and hands its link to the
// system share sheet once every invites sheet has closed.
class InviteCreateCard : public QWidget {
    Q_OBJECT
public:
    explicit InviteCreateCard(QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    InviteLimitDial* dial() const { return _dial; }
    KitButton* createButton() const { return _button; }
    // The chosen limit; none for no limit.
    std::optional<int> limit() const { return _limit; }

private:
    void refresh();
    void _create();
    static QCoro::Task<> create(QPointer<InviteCreateCard> card, std::optional<qint64> limit);

    std::optional<int> _limit = 1;
    // Set from the press until the answer arrives, so a second press sends nothing.
    bool _busy = false;
    SheetCardHeader* _header;
    KitText* _explanation;
    InviteLimitDial* _dial;
    KitButton* _button;
    KitIcon* _icon;
    WaveformLoader* _loader;
    ScopeLink<InvitesScope> _invites;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
