#pragma once

#include "desktop_kit/kit_theme_link.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace qb {

class KitTile;

// Tiles in one card, as tall as they are (no inner scrolling), a divider between neighbours; the tiles
// take the group's tile style, and Up and Down move keyboard focus between them.
class KitTileGroup : public QWidget {
    Q_OBJECT
public:
    explicit KitTileGroup(QWidget* parent = nullptr);

    void addTile(KitTile* tile);
    const QList<KitTile*>& tiles() const { return _tiles; }
    // Moves focus `step` tiles on from `from`, skipping disabled ones; stays at the ends.
    void focusNeighbour(KitTile* from, int step);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void shapeTiles();

    QVBoxLayout* _column;
    QList<KitTile*> _tiles;
    KitThemeLink _theme{this, [this](const KitTheme&) { shapeTiles(); }};
};

} // namespace qb
