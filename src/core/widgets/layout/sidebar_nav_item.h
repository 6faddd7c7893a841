#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitIcon;
class KitTooltip;
class StatusDot;
class TappableArea;

// One entry of the sidebar: a 20 px icon in a box 40 px wide and a tap zone tall, then the label, which
// fades out over the last 28 px of its room as the sidebar narrows and is gone on the rail. Selected
// entries are filled in the secondary colour, the accent entry (the primary action) in the primary
// colour; a badge puts a status dot at the icon's top corner. The label is the entry's tooltip.
class SidebarNavItem : public QWidget {
    Q_OBJECT
public:
    // The entry's insets around its tappable row.
    static constexpr int insetX = 8;
    static constexpr int insetY = 2;
    static constexpr int iconBox = 40;
    static constexpr int iconSize = 20;
    static constexpr qreal radius = 12;

    SidebarNavItem(char32_t icon, QString label, bool selected, std::function<void()> onTap, bool accent = false,
                   bool badge = false, QWidget* parent = nullptr);
    ~SidebarNavItem() override;

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    bool hasBadge() const { return _badge; }
    void setBadge(bool badge);

    TappableArea* tapArea() const { return _tap; }
    QWidget* labelView() const;
    StatusDot* badgeDot() const { return _dot; }
    KitTooltip* tooltip() const { return _tooltip; }
    // The row's fill now: transparent unless selected or the accent.
    QColor fill() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Row;
    class FadingLabel;

    void applyTheme();
    qreal tapZone() const;

    QString _label;
    bool _selected;
    bool _accent;
    bool _badge;
    Row* _row;
    KitIcon* _icon;
    StatusDot* _dot;
    FadingLabel* _text;
    TappableArea* _tap;
    KitTooltip* _tooltip;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppDensityScope> _density;
};

} // namespace qb
