#include "desktop_kit/kit_menu_row.h"
#include "desktop_kit/lucide_glyphs.h"

#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace qb {

namespace {

constexpr char32_t kCheckGlyph = LucideGlyph::check;

} // namespace

KitMenuRow::KitMenuRow(const KitMenuItem& item, std::function<void()> hovered, std::function<void()> chosen)
    : _item(new KitItem(this)), _title(item.title), _checked(item.checked), _hovered(std::move(hovered)),
      _chosen(std::move(chosen))
{
    _item->setSpacing({.padding = QMarginsF(8, 6, 8, 6), .gap = 8, .lineGap = 2, .minHeight = 0});
    if (item.prefixIcon)
        _item->setPrefix(new KitIcon(item.prefixIcon, 16));
    _item->setTitle(new KitText(item.title, [](const KitTheme& theme) { return theme.popoverMenuStyle.itemText; }));
    if (!item.subtitle.isEmpty())
        _item->setSubtitle(KitItem::subtitleText(item.subtitle));
    if (item.checked)
        _item->setSuffix(new KitIcon(kCheckGlyph, 16));
    setEnabled(item.enabled);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KitMenuRow::setHighlighted(bool highlighted)
{
    if (highlighted == _highlighted)
        return;
    _highlighted = highlighted;
    update();
    if (highlighted) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

int KitMenuRow::heightForWidth(int width) const
{
    const KitTheme* theme = _theme.theme();
    const int least = theme ? qCeil(theme->popoverMenuStyle.itemHeight) : 32;
    return std::max(least, _item->heightForWidth(width));
}

QSize KitMenuRow::sizeHint() const
{
    const int width = _item->sizeHint().width();
    return QSize(width, heightForWidth(width));
}

void KitMenuRow::accessibleState(QAccessible::State& state) const
{
    state.checkable = _checked;
    state.checked = _checked;
    state.focused = _highlighted;
}

bool KitMenuRow::accessiblePress()
{
    _chosen();
    return true;
}

void KitMenuRow::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme || !_highlighted || !isEnabled())
        return;
    QPainter painter(this);
    const RoundedBorder shape{RoundedBorder::Kind::roundedSuperellipse, 6, std::nullopt};
    shape.paint(painter, rect(), theme->popoverMenuStyle.itemHoverFill);
}

void KitMenuRow::resizeEvent(QResizeEvent*)
{
    _item->setGeometry(rect());
}

void KitMenuRow::enterEvent(QEnterEvent*)
{
    if (isEnabled())
        _hovered();
}

void KitMenuRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _chosen();
}

} // namespace qb
