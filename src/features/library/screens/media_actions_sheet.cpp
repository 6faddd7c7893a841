#include "features/library/screens/media_actions_sheet.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/utils/async/spawn_detached.h"
#include "core/widgets/context_actions/context_actions_group.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "features/library/library_texts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kInset = 24;
constexpr int kHeaderGap = 16;
constexpr qreal kChevronSize = 18;
constexpr char32_t kOpenGlyph = LucideGlyph::externalLink;    // external link
constexpr char32_t kChevronGlyph = LucideGlyph::chevronRight; // chevron right

QWidget* column(SheetCardHeader* header, KitTileGroup* group)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addSpacing(kHeaderGap);
    layout->addWidget(group);
    return content;
}

} // namespace

MediaActionsSheet::MediaActionsSheet(Media media, std::function<void()> onOpened,
                                     const QList<ContextMenuAction>& actions, QWidget* parent)
    : AppSheetBody(false, QMarginsF(kInset, kInset, kInset, kInset),
                   column(new SheetCardHeader({}, QString(), false), new KitTileGroup), parent),
      _media(std::move(media)), _onOpened(std::move(onOpened)), _header(child()->findChild<SheetCardHeader*>()),
      _group(child()->findChild<KitTileGroup*>()), _openTile(nullptr), _openLabel(KitItem::titleText({})),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { relabel(scope.localizations()); })
{
    auto* item = new KitItem;
    item->setPrefix(new KitIcon(kOpenGlyph, ContextActionsGroup::tileIconSize));
    item->setTitle(_openLabel);
    item->setSuffix(new KitIcon(kChevronGlyph, kChevronSize));
    _openTile = new KitTile(item);
    _openTile->setOnPressed([this] {
        spawnDetached(chooseMediaPlatform(QPointer<QWidget>(this), _media, _onOpened), QStringLiteral("open in"));
    });
    _group->addTile(_openTile);
    for (const ContextMenuAction& action : actions)
        _group->addTile(ContextActionsGroup::tile(action));
}

void MediaActionsSheet::relabel(const AppLocalizations& texts)
{
    _header->setTexts(MediaDisplay::title(_media, texts), MediaDisplay::subtitle(_media, texts));
    _openLabel->setText(LibraryTexts::openIn(texts.language()));
}

} // namespace qb
