#include "desktop_kit/kit_dialog_frame.h"

#include "toolkit/color_math.h"
#include "toolkit/content_effect.h"

#include <QPainter>

namespace qb {

KitDialogFrame::KitDialogFrame(QWidget* owner, KitDialogWidth width) : KitModalEntry(owner), _width(width)
{
    _card = new QWidget(this);
    _effect = new ContentEffect(_card);
    _card->setGraphicsEffect(_effect);
    _motion.setDuration(motionMs);
    _motion.setStartValue(0.0);
    _motion.setEndValue(1.0);
    _motion.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { step(t.toDouble()); });
    connect(&_motion, &QAbstractAnimation::finished, this, [this] {
        if (isClosing())
            exited();
    });
    step(0);
}

void KitDialogFrame::setContent(QWidget* content)
{
    delete _content.data();
    _content = content;
    content->setParent(_card);
    // Content whose size settles later (texts measured once the theme is found) asks for a new layout.
    content->installEventFilter(this);
    placeCard();
}

void KitDialogFrame::startExit()
{
    _motion.stop();
    _motion.setStartValue(_shown);
    _motion.setEndValue(0.0);
    _motion.start();
}

void KitDialogFrame::step(double t)
{
    _shown = t;
    _effect->setOpacity(t);
    const qreal scale = 0.95 + 0.05 * t;
    _effect->setScale(scale, scale, QRectF(_card->rect()).center());
    update();
}

void KitDialogFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!isClosing() && _motion.state() != QAbstractAnimation::Running && _shown == 0)
        _motion.start();
}

void KitDialogFrame::placeCard()
{
    const KitTheme* theme = _theme.theme();
    if (!theme || !_content)
        return;
    const qreal padding = theme->dialogStyle.padding;
    const qreal width = std::clamp(qreal(this->width()) - 2 * edgeMargin, _width.minimum, _width.maximum);
    const int inner = int(width - 2 * padding);
    const int contentHeight =
        _content->hasHeightForWidth() ? _content->heightForWidth(inner) : _content->sizeHint().height();
    const QSize card(int(width), int(contentHeight + 2 * padding));
    _card->setGeometry(QRect(QPoint((this->width() - card.width()) / 2, (height() - card.height()) / 2), card));
    _content->setGeometry(int(padding), int(padding), inner, contentHeight);
    step(_shown);
}

void KitDialogFrame::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    QPainter painter(this);
    const QColor barrier = theme->colors.barrier;
    painter.fillRect(rect(), withAlpha(barrier, barrier.alphaF() * _shown));
    // The card's surface is painted here, where its shadow has room, following the card's motion.
    painter.setOpacity(_shown);
    painter.setTransform(_effect->transform() * QTransform::fromTranslate(_card->x(), _card->y()));
    theme->dialogStyle.decoration.paint(painter, QRectF(QPointF(0, 0), _card->size()));
}

bool KitDialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _content && event->type() == QEvent::LayoutRequest)
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void KitDialogFrame::resizeEvent(QResizeEvent*)
{
    placeCard();
}

} // namespace qb
