#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/invites/scope/invites_scope.h"
#include "toolkit/scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitText;
class KitTile;
class KitTileGroup;
class SheetCardHeader;

// The invites' first card: the doors to create an invite, to accept one, and, while invites exist, to
// their list with its count. Each door opens its card as a further sheet.
class InvitesHomeCard : public QWidget {
    Q_OBJECT
public:
    explicit InvitesHomeCard(std::function<void()> onAccepted, QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    KitTile* createDoor() const { return _create; }
    KitTile* acceptDoor() const { return _accept; }
    KitTile* listDoor() const { return _list; }

private:
    void refresh();
    void placeDoors(bool withList);

    std::function<void()> _onAccepted;
    SheetCardHeader* _header;
    KitText* _createTitle;
    KitText* _acceptTitle;
    KitText* _listTitle;
    KitTile* _create;
    KitTile* _accept;
    KitTile* _list;
    KitTileGroup* _doors = nullptr;
    ScopeLink<InvitesScope> _invites;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
