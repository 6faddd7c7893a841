#include "core/widgets/sheets/app_sheet_frame.h"

#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "core/widgets/sheets/app_sheet_curve.h"
#include "core/widgets/sheets/app_sheet_surface_geometry.h"
#include "toolkit/view_padding_scope.h"

#include <QMouseEvent>
#include <QPainter>

namespace qb {

AppSheetFrame::AppSheetFrame(QWidget* owner)
    : KitModalEntry(owner), _card(new AppSheetCard(this)), _motion(appSheetSpring())
{
    setObjectName(QString::fromLatin1(entryName));
    _card->installEventFilter(this);
    connect(&_motion, &SpringAnimation::valueChanged, this, [this] { placeCard(); });
    connect(&_motion, &SpringAnimation::settled, this, [this] {
        if (isClosing())
            exited();
    });
}

void AppSheetFrame::setContent(QWidget* content)
{
    _card->setContent(content);
    content->installEventFilter(this);
    placeCard();
}

void AppSheetFrame::setHinge(std::optional<QRectF> hinge)
{
    _hinge = hinge;
    _hingeScripted = true;
    placeCard();
}

QRect AppSheetFrame::cardGeometry() const
{
    return _card->geometry();
}

void AppSheetFrame::startExit()
{
    _dragFrom.reset();
    _motion.animateTo(0);
}

QRectF AppSheetFrame::restingRect() const
{
    const std::optional<QRectF> hinge = _hingeScripted ? _hinge : verticalDisplayHinge();
    const QRectF place = appSheetCardRect(size(), ViewPaddingScope::of(this), hinge, 0);
    const int height = _card->heightForWidth(qRound(place.width()));
    return appSheetCardRect(size(), ViewPaddingScope::of(this), hinge, height);
}

double AppSheetFrame::travel() const
{
    return height() - restingRect().top();
}

void AppSheetFrame::placeCard()
{
    const QRectF rest = restingRect();
    const QRectF at = rest.translated(0, (1 - progress()) * (height() - rest.top()));
    _card->setGeometry(at.toRect());
    update();
}

void AppSheetFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.2 * 255 * std::clamp(progress(), 0.0, 1.0))));
}

void AppSheetFrame::resizeEvent(QResizeEvent*)
{
    placeCard();
}

void AppSheetFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!isClosing() && progress() == 0 && !_motion.isAnimating())
        _motion.animateTo(1);
}

bool AppSheetFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The content or the card (asked by a body that follows its content) wants another height.
    if (event->type() == QEvent::LayoutRequest) {
        placeCard();
        return false;
    }
    if (watched != _card || isClosing())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        _motion.stop();
        _dragFrom = mouse->globalPosition().y() - (1 - progress()) * travel();
        return true;
    }
    case QEvent::MouseMove: {
        if (!_dragFrom)
            return false;
        const double down = static_cast<QMouseEvent*>(event)->globalPosition().y() - *_dragFrom;
        _motion.setValue(1 - std::clamp(down / travel(), 0.0, 1.0));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!_dragFrom)
            return false;
        _dragFrom.reset();
        if ((1 - progress()) * travel() > dismissShare * _card->height())
            dismiss();
        else
            _motion.animateTo(1);
        return true;
    default:
        return false;
    }
}

} // namespace qb
