#include "desktop_kit/kit_item.h"

#include "desktop_kit/kit_text.h"
#include "desktop_kit/theme/kit_theme.h"

#include <QtMath>

namespace qb {

namespace {

QSize hintOf(const QWidget* view)
{
    return view && !view->isHidden() ? view->sizeHint() : QSize(0, 0);
}

int heightAt(const QWidget* view, int width)
{
    if (!view || view->isHidden())
        return 0;
    return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

TextStyle mutedSmall(const KitTheme& theme)
{
    TextStyle style = theme.typography.sans.sm;
    style.color = theme.colors.mutedForeground;
    return style;
}

} // namespace

KitItem::KitItem(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

KitText* KitItem::titleText(const QString& text)
{
    return new KitText(text, [](const KitTheme& theme) {
        TextStyle style = theme.typography.sans.md;
        style.fontWeight = 500;
        return style;
    });
}

KitText* KitItem::subtitleText(const QString& text)
{
    auto* out = new KitText(text, mutedSmall);
    out->setWrapping(true);
    return out;
}

KitText* KitItem::detailsText(const QString& text)
{
    return new KitText(text, mutedSmall);
}

void KitItem::put(QPointer<QWidget>& slot, QWidget* view)
{
    delete slot.data();
    slot = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    updateGeometry();
    if (isVisible())
        resizeEvent(nullptr);
}

void KitItem::setPrefix(QWidget* view)
{
    put(_prefix, view);
}

void KitItem::setTitle(QWidget* view)
{
    put(_title, view);
}

void KitItem::setSubtitle(QWidget* view)
{
    put(_subtitle, view);
}

void KitItem::setDetails(QWidget* view)
{
    put(_details, view);
}

void KitItem::setSuffix(QWidget* view)
{
    put(_suffix, view);
}

void KitItem::setSpacing(Spacing spacing)
{
    _spacing = spacing;
    updateGeometry();
}

KitItem::Geometry KitItem::layoutFor(int width) const
{
    const QMarginsF& p = _spacing.padding;
    const QSize prefix = hintOf(_prefix), details = hintOf(_details), suffix = hintOf(_suffix);
    qreal left = p.left();
    qreal right = width - p.right();
    if (prefix.width())
        left += prefix.width() + _spacing.gap;
    if (suffix.width())
        right -= suffix.width() + _spacing.gap;
    if (details.width())
        right -= details.width() + _spacing.gap;
    const int column = std::max(0, int(right - left));
    const int title = heightAt(_title, column);
    const int subtitle = heightAt(_subtitle, column);
    const qreal stack = title + (title && subtitle ? _spacing.lineGap : 0) + subtitle;
    const qreal inner = std::max({stack, qreal(prefix.height()), qreal(details.height()), qreal(suffix.height())});
    Geometry g;
    g.height = qCeil(std::max(inner + p.top() + p.bottom(), _spacing.minHeight));
    const qreal middle = g.height / 2.0;
    const auto centred = [&](qreal x, QSize size) {
        return QRect(qRound(x), qRound(middle - size.height() / 2.0), size.width(), size.height());
    };
    g.prefix = centred(p.left(), prefix);
    const qreal top = middle - stack / 2;
    g.title = QRect(qRound(left), qRound(top), column, title);
    g.subtitle = QRect(qRound(left), qRound(top + stack - subtitle), column, subtitle);
    g.details = centred(right + _spacing.gap, details);
    g.suffix = centred(width - p.right() - suffix.width(), suffix);
    return g;
}

QSize KitItem::sizeHint() const
{
    const QMarginsF& p = _spacing.padding;
    qreal width = p.left() + p.right() + std::max(hintOf(_title).width(), hintOf(_subtitle).width());
    for (const QWidget* side : {_prefix.data(), _details.data(), _suffix.data()}) {
        if (const int w = hintOf(side).width())
            width += w + _spacing.gap;
    }
    return QSize(qCeil(width), heightForWidth(qCeil(width)));
}

int KitItem::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

void KitItem::resizeEvent(QResizeEvent*)
{
    const Geometry g = layoutFor(width());
    const std::pair<QWidget*, QRect> parts[] = {
        {_prefix, g.prefix}, {_title, g.title}, {_subtitle, g.subtitle}, {_details, g.details}, {_suffix, g.suffix}};
    for (const auto& [view, rect] : parts) {
        if (view)
            view->setGeometry(rect);
    }
}

} // namespace qb
