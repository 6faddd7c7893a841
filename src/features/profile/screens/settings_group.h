#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace qb {

class KitTile;
class KitTileGroup;
class SectionLabel;

// Tiles in one card under an optional caption, with 24 of space below.
class SettingsGroup : public QWidget {
    Q_OBJECT
public:
    static constexpr int below = 24;

    SettingsGroup(std::optional<QString> title, QList<KitTile*> tiles, QWidget* parent = nullptr);

    SectionLabel* label() const { return _label; }
    KitTileGroup* tiles() const { return _tiles; }

private:
    SectionLabel* _label = nullptr;
    KitTileGroup* _tiles;
};

} // namespace qb
