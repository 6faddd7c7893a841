#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitIconButton;
class KitTooltip;

// A small header action: the kit's ghost icon button in the on-surface-variant colour, with its
// tooltip above it, 4 px away.
class FeedActionButton : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal iconSize = 16;

    FeedActionButton(char32_t icon, std::function<void()> onPressed, const QString& tooltip, QWidget* parent = nullptr);

    KitIconButton* button() const { return _button; }
    KitTooltip* tooltip() const { return _tooltip; }

private:
    void refresh();

    KitIconButton* _button;
    KitTooltip* _tooltip;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
