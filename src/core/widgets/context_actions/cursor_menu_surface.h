#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/context_actions/context_menu_action.h"
#include "desktop_kit/kit_accessible.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class Hairline;
class KitIcon;
class TappableArea;

// The cursor menu itself: the optional title over a hairline, then one row per action (the icon, then the
// label on one line), 4 px below the last row, all clipped to a continuous 16 px shape with a 1 px
// outline-variant side; a row's hover and press fills are painted here, inside that shape. As wide as its
// widest row, between 200 and 280 px. Up, Down, Home and End move the keyboard between the rows, which
// the hover fill follows; Enter and Space choose.
class CursorMenuSurface : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    static constexpr int minWidth = 200;
    static constexpr int maxWidth = 280;
    static constexpr qreal radius = 16;
    static constexpr int iconSize = 20;

    // `chosen` gets the index of the action whose row was tapped.
    CursorMenuSurface(std::optional<QString> title, const QList<ContextMenuAction>& actions,
                      std::function<void(int)> chosen, QWidget* parent = nullptr);

    const QList<TappableArea*>& rows() const { return _rows; }
    // The divider under the title; none without a title.
    Hairline* hairline() const { return _hairline; }
    // The colour an action's icon is drawn in.
    QColor iconColor(int index) const;
    // What is painted under a row now: the pressed or hover ink, or none.
    std::optional<QColor> rowFill(int index) const;

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::PopupMenu; }
    QString accessibleText() const override { return _title.value_or(QString()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyTheme();
    void focusRow(int row);

    std::optional<QString> _title;
    QList<bool> _destructive;
    QList<KitIcon*> _icons;
    QList<TappableArea*> _rows;
    Hairline* _hairline = nullptr;
    // The row the arrow keys went to, shown as hovered until the pointer enters a row.
    int _keyboardRow = -1;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
