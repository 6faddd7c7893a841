#include "desktop_kit/kit_tile_group.h"

#include "desktop_kit/kit_tile.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qb {

KitTileGroup::KitTileGroup(QWidget* parent) : QWidget(parent), _column(new QVBoxLayout(this))
{
    _column->setSpacing(0);
    _column->setContentsMargins(1, 1, 1, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void KitTileGroup::addTile(KitTile* tile)
{
    _tiles.append(tile);
    _column->addWidget(tile);
    shapeTiles();
}

void KitTileGroup::shapeTiles()
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    const KitTileGroupStyle& style = theme->tileGroupStyle;
    const qreal inset = style.decoration.shape.side ? style.decoration.shape.side->width : 0;
    const int margin = qRound(inset);
    _column->setContentsMargins(margin, margin, margin, margin);
    _column->setSpacing(qRound(style.dividerWidth));
    // The card's corners, less its border, at the ends of the column; square between tiles.
    const BorderRadius card = style.decoration.shape.radius.deflated(inset);
    for (int i = 0; i < _tiles.size(); ++i) {
        const bool first = i == 0, last = i == _tiles.size() - 1;
        const BorderRadius::Corner none{};
        _tiles[i]->setGrouped(true, BorderRadius(first ? card.topLeft : none, first ? card.topRight : none,
                                                 last ? card.bottomRight : none, last ? card.bottomLeft : none));
    }
}

void KitTileGroup::focusNeighbour(KitTile* from, int step)
{
    for (qsizetype i = _tiles.indexOf(from) + step; i >= 0 && i < _tiles.size(); i += step) {
        if (_tiles[i]->isEnabled() && _tiles[i]->isVisible()) {
            _tiles[i]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void KitTileGroup::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    const KitTileGroupStyle& style = theme->tileGroupStyle;
    QPainter painter(this);
    style.decoration.paint(painter, rect());
    // The dividers fill the gaps the column leaves between tiles.
    for (int i = 1; i < _tiles.size(); ++i) {
        const QRect above = _tiles[i - 1]->geometry();
        painter.fillRect(QRectF(above.left(), above.bottom() + 1, above.width(), style.dividerWidth), style.divider);
    }
}

} // namespace qb
