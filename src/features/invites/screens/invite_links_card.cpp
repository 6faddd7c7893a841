/*
 * Lists the pending invites as tiles under a header that counts them, or shows a line of text when
 * there are none. A change of the invites or the localizations leads to refresh(), which renews
 * the header and remakes the tiles only if the invites or the language differ from the last build.
 * Pressing a tile opens a card for its invite.
 */
#include "features/invites/screens/invite_links_card.h"

#include "core/app/l10n/app_localizations.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "features/invites/invites_texts.h"
#include "features/invites/screens/invite_card_sheet.h"
#include "features/invites/screens/invite_glyphs.h"
#include "features/invites/screens/invite_link_card.h"

#include <QVBoxLayout>

namespace qb {

InviteLinksCard::InviteLinksCard(QWidget* parent)
    : QWidget(parent), _header(new SheetCardHeader({}, std::nullopt, true)), _empty(mutedInviteText()),
      _invites(this, &InvitesScope::stateChanged, [this](InvitesScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* rows = inviteCardColumn(this);
    rows->addWidget(_header);
    rows->addSpacing(kInviteHeaderGap);
    rows->addWidget(_empty);
}

QList<KitTile*> InviteLinksCard::tiles() const
{
    // The group is null until the first invite arrives and again whenever the list is empty.
    return _group ? _group->tiles() : QList<KitTile*>();
}

QString InviteLinksCard::_linkTitle(const PendingInvite& invite, Language language)
{
    return invite.label && !invite.label->isEmpty() ? *invite.label : InvitesTexts::invite(language);
}

QString InviteLinksCard::_linkSubtitle(const PendingInvite& invite, const AppLocalizations& texts)
{
    // The usage part is present for each invite, the letter part only with a letter, so an invite
    // without one gives a line with no separator. With 2 uses and a limit of 5, limitedUsage gets
    // 2 and 5.
    QStringList parts;
    if (invite.letter)
        parts.append(InvitesTexts::carries(texts.language()) + MediaDisplay::title(invite.letter->track, texts));
    parts.append(invite.usageLimit ? InvitesTexts::limitedUsage(invite.used, *invite.usageLimit, texts.language())
                                   : texts.inviteLinkUsageUnlimited(int(invite.used)));
    return parts.join(QStringLiteral(" · "));
}

void InviteLinksCard::refresh()
{
    const InvitesScope* scope = _invites.get();
    const AppLocalizationsScope* localizations = _texts.get();
    if (!scope || !localizations)
        return;
    const AppLocalizations& texts = localizations->localizations();
    const QList<PendingInvite>& invites = scope->state().invites;
    _header->setTexts(InvitesTexts::counted(InvitesTexts::invites(texts.language()), invites.size()), {});
    _empty->setText(InvitesTexts::emptyList(texts.language()));
    _empty->setVisible(invites.isEmpty());
    // State changes that leave the list alone, such as a revoke starting, end here and keep the
    // tiles. _language starts empty and equals no language, so the first run gets past this even
    // with an empty list.
    if (invites == _shown && _language == texts.language())
        return;
    _shown = invites;
    _language = texts.language();
    // A short list: its tiles are made again whenever it changes.
    delete _group;
    // Reset before the early return below, since tiles() and the next refresh() read the pointer.
    // Deleting the old group has already taken it out of the layout.
    _group = nullptr;
    if (invites.isEmpty())
        return;
    _group = new KitTileGroup;
    for (const PendingInvite& invite : invites)
        _group->addTile(tile(invite, texts));
    layout()->addWidget(_group);
}

KitTile* InviteLinksCard::tile(const PendingInvite& invite, const AppLocalizations& texts)
{
    auto* subtitle = KitItem::subtitleText(_linkSubtitle(invite, texts));
    KitTile* door = inviteDoorTile(invite.letter ? InviteGlyphs::music : InviteGlyphs::list,
                                   KitItem::titleText(_linkTitle(invite, texts.language())), subtitle);
    door->setObjectName(invite.id);
    // The handler holds its own copy of the invite: the reference points into a list that can be
    // replaced while the tile exists.
    door->setOnPressed([this, invite] {
        showInviteCard(this, false,
                       [invite](std::function<void()> close) { return new InviteLinkCard(invite, close); });
    });
    return door;
}

} // namespace qb
