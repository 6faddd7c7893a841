#pragma once

#include "desktop_kit/kit_tile.h"

#include <QString>
#include <functional>
#include <optional>

namespace qb {

class KitIcon;

// One choice of a list: a check mark when it is the chosen one, whose press then does nothing.
// Announced as a checkable button.
class ChoiceTile : public KitTile {
    Q_OBJECT
public:
    static constexpr char32_t checkGlyph = 57452;

    struct Options {
        QWidget* prefix = nullptr;
        QString title = {};
        std::optional<QString> subtitle = {};
        bool selected = false;
        std::function<void()> onSelect = {};
    };

    explicit ChoiceTile(Options options, QWidget* parent = nullptr);

    bool isChosen() const { return _chosen; }
    void setChosen(bool chosen);

    void accessibleState(QAccessible::State& state) const override;

private:
    bool _chosen = false;
    KitIcon* _check;
};

} // namespace qb
