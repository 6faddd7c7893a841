#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/invites/models/pending_invite.h"
#include "features/invites/scope/invites_scope.h"
#include "toolkit/scope.h"

#include <QList>
#include <QWidget>

namespace qb {

class AppLocalizations;
class KitText;
class KitTile;
class KitTileGroup;
class SheetCardHeader;

// The user's pending invites, one tile each (its title, what it carries and how often it was used); a
// tile opens the invite's own card.
class InviteLinksCard : public QWidget {
    Q_OBJECT
public:
    explicit InviteLinksCard(QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    // The tiles shown, in the order of the invites; empty while there are none.
    QList<KitTile*> tiles() const;
    KitText* emptyLine() const { return _empty; }

    // The invite's label, or the word for an invite without one.
    static QString _linkTitle(const PendingInvite& invite, Language language);
    // What the invite carries, then how often it was used out of how many.
    static QString _linkSubtitle(const PendingInvite& invite, const AppLocalizations& texts);

private:
    void refresh();
    KitTile* tile(const PendingInvite& invite, const AppLocalizations& texts);

    SheetCardHeader* _header;
    KitText* _empty;
    KitTileGroup* _group = nullptr;
    // What the tiles were last built from.
    QList<PendingInvite> _shown;
    std::optional<Language> _language;
    ScopeLink<InvitesScope> _invites;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
