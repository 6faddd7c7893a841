/*
 * Puts the tiles into one card, with a caption above it when a title is given.
 */
#include "features/profile/screens/settings_group.h"

#include "core/widgets/scroll/section_label.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kLabelIndent = 4;
constexpr int kLabelGap = 8;

} // namespace

SettingsGroup::SettingsGroup(std::optional<QString> title, QList<KitTile*> tiles, QWidget* parent)
    : QWidget(parent), _tiles(new KitTileGroup)
{
    auto* column = new QVBoxLayout(this);
    // The space below belongs to the group itself, so groups stacked without spacing still stand
    // 24 apart.
    column->setContentsMargins(0, 0, 0, below);
    column->setSpacing(0);
    // Without a title neither the label nor its gap is added, so the card starts at the top and
    // label() stays null.
    if (title) {
        _label = new SectionLabel(*title);
        _label->setContentsMargins(kLabelIndent, 0, 0, 0);
        column->addWidget(_label);
        column->addSpacing(kLabelGap);
    }
    for (KitTile* tile : std::as_const(tiles))
        _tiles->addTile(tile);
    // Tiles grow past their one-line hint (a stacked value, a question), and the card with them.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    _tiles->setSizePolicy(policy);
    column->addWidget(_tiles);
}

} // namespace qb
