#include "desktop_kit/kit_tooltip_bubble.h"

#include "desktop_kit/kit_text.h"

#include <QPainter>
#include <QtMath>

namespace qb {

KitTooltipBubble::KitTooltipBubble(const QString& text, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _text = new KitText(
        text, [](const KitTheme& theme) { return theme.tooltipStyle.text; }, this);
}

QSize KitTooltipBubble::sizeHint() const
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return QSize();
    const QMarginsF& padding = theme->tooltipStyle.padding;
    const QSize text = _text->sizeHint();
    return QSize(qCeil(text.width() + padding.left() + padding.right()),
                 qCeil(text.height() + padding.top() + padding.bottom()));
}

void KitTooltipBubble::paintEvent(QPaintEvent*)
{
    if (const KitTheme* theme = _theme.theme()) {
        QPainter painter(this);
        theme->tooltipStyle.decoration.paint(painter, rect());
    }
}

void KitTooltipBubble::resizeEvent(QResizeEvent*)
{
    if (const KitTheme* theme = _theme.theme()) {
        const QMarginsF& p = theme->tooltipStyle.padding;
        _text->setGeometry(QRectF(rect()).marginsRemoved(p).toRect());
    }
}

} // namespace qb
