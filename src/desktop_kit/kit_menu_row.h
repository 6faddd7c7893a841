#pragma once

#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_link.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitItem;
struct KitMenuItem;

// One menu item: the shared item layout at least the style's item height, filled while highlighted.
class KitMenuRow : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    KitMenuRow(const KitMenuItem& item, std::function<void()> hovered, std::function<void()> chosen);

    KitItem* item() const { return _item; }
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);
    bool isChecked() const { return _checked; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::MenuItem; }
    QString accessibleText() const override { return _title; }
    void accessibleState(QAccessible::State& state) const override;
    bool accessiblePress() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    KitItem* _item;
    QString _title;
    bool _checked;
    bool _highlighted = false;
    std::function<void()> _hovered;
    std::function<void()> _chosen;
    KitThemeLink _theme{this};
};

} // namespace qb
