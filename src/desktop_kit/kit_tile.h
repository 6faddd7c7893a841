#pragma once

#include "desktop_kit/kit_pressable.h"
#include "desktop_kit/kit_theme_link.h"
#include "toolkit/border_radius.h"

#include <QPointer>

namespace qb {

class KitItem;
struct KitTileStyle;

// A tile: the item layout (or, raw, any content) on a kit surface whose fill draws attention while
// hovered, pressed or selected. Pressable with a click, Enter or Space when it has an action; inside a
// tile group it takes the group's tile style and Up and Down move between the group's tiles.
class KitTile : public KitPressable {
    Q_OBJECT
public:
    explicit KitTile(KitItem* item, QWidget* parent = nullptr);
    // A raw tile around any content, which fills it.
    static KitTile* raw(QWidget* content, QWidget* parent = nullptr);

    KitItem* item() const;
    QWidget* content() const { return _content; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // Inside a tile group: its corners follow the group's card at the ends and are square between.
    void setGrouped(bool grouped, BorderRadius corners = {});

    // The fill painted now.
    QColor fill(const KitTheme& theme) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override;
    void accessibleState(QAccessible::State& state) const override;

protected:
    KitTile(QWidget* content, bool raw, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const KitTileStyle& style(const KitTheme& theme) const;

    QPointer<QWidget> _content;
    bool _raw;
    bool _selected = false;
    bool _grouped = false;
    BorderRadius _corners;
    KitThemeLink _theme{this};
};

} // namespace qb
