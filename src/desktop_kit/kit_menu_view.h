#pragma once

#include "desktop_kit/kit_theme_link.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace qb {

struct KitMenuItem;
class KitMenuRow;

// The items of a popover menu in a column, groups separated by a divider, with one highlighted item
// that the pointer and the arrow keys move and Enter chooses.
class KitMenuView : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(int group, int index)>;

    KitMenuView(const QList<QList<KitMenuItem>>& groups, int width, Choose choose);

    // The highlighted item as (group, index), or (-1, -1).
    std::pair<int, int> highlighted() const;
    const QList<KitMenuRow*>& rows() const { return _rows; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void highlight(int row);
    void step(int from, int direction);
    int layoutRows(int width, bool place);

    QList<KitMenuRow*> _rows;
    QList<std::pair<int, int>> _positions;
    int _width;
    int _highlight = -1;
    Choose _choose;
    KitThemeLink _theme{this};
};

} // namespace qb
