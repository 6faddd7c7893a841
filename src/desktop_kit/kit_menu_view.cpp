#include "desktop_kit/kit_menu_view.h"

#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/kit_popover_menu.h"

#include <QKeyEvent>
#include <QPainter>

namespace qb {

namespace {

constexpr int kDividerGap = 4;

} // namespace

KitMenuView::KitMenuView(const QList<QList<KitMenuItem>>& groups, int width, Choose choose)
    : _width(width), _choose(std::move(choose))
{
    setFocusPolicy(Qt::StrongFocus);
    for (int g = 0; g < groups.size(); ++g) {
        for (int i = 0; i < groups[g].size(); ++i) {
            const int row = int(_rows.size());
            auto* view = new KitMenuRow(
                groups[g][i], [this, row] { highlight(row); }, [this, g, i] { _choose(g, i); });
            view->setParent(this);
            _rows.append(view);
            _positions.append({g, i});
        }
    }
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

std::pair<int, int> KitMenuView::highlighted() const
{
    return _highlight < 0 ? std::pair(-1, -1) : _positions[_highlight];
}

QSize KitMenuView::sizeHint() const
{
    return QSize(_width, heightForWidth(_width));
}

int KitMenuView::heightForWidth(int width) const
{
    return const_cast<KitMenuView*>(this)->layoutRows(width, false);
}

// Stacks the rows, a divider's gap between groups; returns the height.
int KitMenuView::layoutRows(int width, bool place)
{
    int y = 0;
    for (int r = 0; r < _rows.size(); ++r) {
        if (r > 0 && _positions[r].first != _positions[r - 1].first)
            y += 2 * kDividerGap + 1;
        const int h = _rows[r]->heightForWidth(width);
        if (place)
            _rows[r]->setGeometry(0, y, width, h);
        y += h;
    }
    return y;
}

void KitMenuView::resizeEvent(QResizeEvent*)
{
    layoutRows(width(), true);
}

void KitMenuView::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    QPainter painter(this);
    for (int r = 1; r < _rows.size(); ++r) {
        if (_positions[r].first != _positions[r - 1].first) {
            const int y = _rows[r]->y() - kDividerGap - 1;
            painter.fillRect(QRect(0, y, width(), 1), theme->popoverMenuStyle.decoration.shape.side
                                                          ? theme->popoverMenuStyle.decoration.shape.side->color
                                                          : theme->colors.border);
        }
    }
}

void KitMenuView::highlight(int row)
{
    if (row == _highlight)
        return;
    if (_highlight >= 0)
        _rows[_highlight]->setHighlighted(false);
    _highlight = row;
    if (row >= 0)
        _rows[row]->setHighlighted(true);
}

// Moves the highlight from `from` in `direction`, to the next enabled row; stays at the ends.
void KitMenuView::step(int from, int direction)
{
    for (int r = from + direction; r >= 0 && r < _rows.size(); r += direction) {
        if (_rows[r]->isEnabled())
            return highlight(r);
    }
}

void KitMenuView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        return step(_highlight, 1);
    case Qt::Key_Up:
        return step(_highlight < 0 ? int(_rows.size()) : _highlight, -1);
    case Qt::Key_Home:
        return step(-1, 1);
    case Qt::Key_End:
        return step(int(_rows.size()), -1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (_highlight >= 0)
            _choose(_positions[_highlight].first, _positions[_highlight].second);
        return;
    default:
        // Escape goes on to the overlay, which closes the menu.
        event->ignore();
    }
}

} // namespace qb
