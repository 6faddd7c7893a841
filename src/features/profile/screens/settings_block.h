#pragma once

#include "desktop_kit/kit_tile.h"

namespace qb {

// A tile of free content.
class SettingsBlock : public KitTile {
    Q_OBJECT
public:
    explicit SettingsBlock(QWidget* child, QWidget* parent = nullptr);
};

} // namespace qb
