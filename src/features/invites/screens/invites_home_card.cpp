/*
 * Offers the ways into the invites feature as a group of tiles, each opening its card through
 * showInviteCard. The tiles are made once and live as long as the card, while the group around
 * them is replaced when the list door appears or goes. refresh() renews the texts and decides from
 * the number of invites whether that door belongs in the group.
 */
#include "features/invites/screens/invites_home_card.h"

#include "core/widgets/sheets/sheet_card_header.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "features/invites/invites_texts.h"
#include "features/invites/screens/invite_accept_card.h"
#include "features/invites/screens/invite_card_sheet.h"
#include "features/invites/screens/invite_create_card.h"
#include "features/invites/screens/invite_glyphs.h"
#include "features/invites/screens/invite_links_card.h"

#include <QVBoxLayout>

namespace qb {

// The titles are declared before the tiles in the header, so they exist when the tiles are built
// around them; refresh() later sets their texts through these pointers.
InvitesHomeCard::InvitesHomeCard(std::function<void()> onAccepted, QWidget* parent)
    : QWidget(parent), _onAccepted(std::move(onAccepted)), _header(new SheetCardHeader({}, std::nullopt, false)),
      _createTitle(KitItem::titleText({})), _acceptTitle(KitItem::titleText({})), _listTitle(KitItem::titleText({})),
      _create(inviteDoorTile(InviteGlyphs::invite, _createTitle)),
      _accept(inviteDoorTile(InviteGlyphs::paste, _acceptTitle)), _list(inviteDoorTile(InviteGlyphs::list, _listTitle)),
      _invites(this, &InvitesScope::stateChanged, [this](InvitesScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* rows = inviteCardColumn(this);
    rows->addWidget(_header);
    rows->addSpacing(kInviteHeaderGap);
    _list->hide();
    placeDoors(false);

    _create->setObjectName(QStringLiteral("create"));
    _accept->setObjectName(QStringLiteral("accept"));
    _list->setObjectName(QStringLiteral("list"));
    _create->setOnPressed(
        [this] { showInviteCard(this, false, [](std::function<void()>) { return new InviteCreateCard; }); });
    // The callback is copied into the builder, so the accept card does not depend on this card's
    // member.
    _accept->setOnPressed([this] {
        showInviteCard(this, false,
                       [onAccepted = _onAccepted](std::function<void()>) { return new InviteAcceptCard(onAccepted); });
    });
    _list->setOnPressed(
        [this] { showInviteCard(this, true, [](std::function<void()>) { return new InviteLinksCard; }); });
}

void InvitesHomeCard::refresh()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    _header->setTexts(InvitesTexts::invites(language), {});
    _createTitle->setText(InvitesTexts::inviteAFriend(language));
    _acceptTitle->setText(InvitesTexts::iWasInvited(language));
    const InvitesScope* scope = _invites.get();
    // Without an invites scope the count is 0, which keeps the list door out.
    const qsizetype count = scope ? scope->state().invites.size() : 0;
    _listTitle->setText(InvitesTexts::counted(InvitesTexts::invites(language), count));
    // Going from 2 to 3 invites changes the title alone; from 0 to 1, or back, the group is
    // remade. Visibility is asked relative to this card, so a card not yet on screen does not make
    // the door count as hidden.
    if ((count > 0) != _list->isVisibleTo(this))
        placeDoors(count > 0);
}

void InvitesHomeCard::placeDoors(bool withList)
{
    // A group shapes its corners and dividers by its tiles: the list door joins or leaves a new one.
    auto* doors = new KitTileGroup;
    // The tiles must leave the old group before it is deleted below, or they would be destroyed
    // with it as its children.
    doors->addTile(_create);
    doors->addTile(_accept);
    // Left out of the new group, the list door goes back to the card itself for the same reason.
    if (withList)
        doors->addTile(_list);
    else
        _list->setParent(this);
    // Changing a widget's parent hides it, so visibility is set after the move.
    _list->setVisible(withList);
    // replaceWidget hands back the old layout item, which the caller owns and has to delete. On
    // the first call there is no group to replace.
    if (_doors)
        delete layout()->replaceWidget(_doors, doors);
    else
        layout()->addWidget(doors);
    delete _doors;
    _doors = doors;
}

} // namespace qb
