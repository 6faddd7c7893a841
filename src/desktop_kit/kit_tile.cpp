#include "desktop_kit/kit_tile.h"

#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile_group.h"

#include <QKeyEvent>
#include <QPainter>

namespace qb {

KitTile::KitTile(KitItem* item, QWidget* parent) : KitTile(item, false, parent)
{
}

KitTile::KitTile(QWidget* content, bool raw, QWidget* parent) : KitPressable(parent), _content(content), _raw(raw)
{
    _content->setParent(this);
    // A box layout takes a fixed policy's hint as the most it gives, which would cut wrapped content to its
    // one-line hint: content with a height for its width may grow to that height.
    const bool wraps = _content->hasHeightForWidth();
    QSizePolicy policy(QSizePolicy::Preferred, wraps ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
}

KitTile* KitTile::raw(QWidget* content, QWidget* parent)
{
    return new KitTile(content, true, parent);
}

KitItem* KitTile::item() const
{
    return _raw ? nullptr : static_cast<KitItem*>(_content.data());
}

void KitTile::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    update();
    QAccessible::State changed;
    changed.selected = true;
    announceState(this, changed);
}

void KitTile::setGrouped(bool grouped, BorderRadius corners)
{
    _grouped = grouped;
    _corners = corners;
    update();
}

const KitTileStyle& KitTile::style(const KitTheme& theme) const
{
    return _grouped ? theme.tileGroupTileStyle : theme.tileStyle;
}

QColor KitTile::fill(const KitTheme& theme) const
{
    const QColor fill =
        style(theme).decorationFor({.hovered = isHovered(), .pressed = isPressed(), .selected = _selected}).fill;
    return isEnabled() ? fill : theme.colors.disable(fill);
}

QSize KitTile::sizeHint() const
{
    return _content ? _content->sizeHint() : QSize();
}

bool KitTile::hasHeightForWidth() const
{
    return _content && _content->hasHeightForWidth();
}

int KitTile::heightForWidth(int width) const
{
    return _content ? _content->heightForWidth(width) : 0;
}

QString KitTile::accessibleText() const
{
    const KitItem* it = item();
    if (const auto* title = qobject_cast<const KitText*>(it ? it->title() : nullptr))
        return title->text();
    return _content ? _content->accessibleName() : QString();
}

void KitTile::accessibleState(QAccessible::State& state) const
{
    state.selectable = true;
    state.selected = _selected;
}

void KitTile::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    QPainter painter(this);
    KitDecoration decoration = style(*theme).decoration;
    // A tile square between its neighbours in a group still shows the rounded ring of a tile of its own.
    const RoundedBorder ring = decoration.shape;
    decoration.fill = fill(*theme);
    if (_grouped)
        decoration.shape.radius = _corners;
    else if (!isEnabled() && decoration.shape.side)
        decoration.shape.side->color = theme->colors.disable(decoration.shape.side->color);
    decoration.paint(painter, rect());
    if (showsFocusRing())
        FocusOutline::paint(painter, rect(), ring, *theme);
}

void KitTile::resizeEvent(QResizeEvent*)
{
    if (_content)
        _content->setGeometry(rect());
}

void KitTile::keyPressEvent(QKeyEvent* event)
{
    auto* group = qobject_cast<KitTileGroup*>(parentWidget());
    if (group && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        group->focusNeighbour(this, event->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    KitPressable::keyPressEvent(event);
}

} // namespace qb
