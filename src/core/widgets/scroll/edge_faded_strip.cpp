#include "core/widgets/scroll/edge_faded_strip.h"

#include "core/widgets/scroll/dissolve_colors.h"
#include "toolkit/scroll/scroll_notification_observer.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace qb {

namespace {

constexpr int kFadeBand = 48;

// A band that fades from its outer edge inward; it takes no pointer events.
class FadeBand : public QWidget {
public:
    FadeBand(QColor color, QWidget* parent) : QWidget(parent), _color(color)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void set(double amount, bool leftEdge)
    {
        if (amount == _amount && leftEdge == _leftEdge)
            return;
        _amount = amount;
        _leftEdge = leftEdge;
        setVisible(amount > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QLinearGradient gradient(_leftEdge ? 0 : width(), 0, _leftEdge ? width() : 0, 0);
        gradient.setStops(dissolveStops(_color, _amount, {0, 1 / 3.0, 2 / 3.0, 1}));
        QPainter(this).fillRect(rect(), gradient);
    }

private:
    QColor _color;
    double _amount = 0;
    bool _leftEdge = true;
};

} // namespace

EdgeFadedStrip::EdgeFadedStrip(QColor color, QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _startBand(new FadeBand(color, this)), _endBand(new FadeBand(color, this))
{
    child->setParent(this);
    child->stackUnder(_startBand);
    auto* observer = new ScrollNotificationObserver(this);
    connect(observer, &ScrollNotificationObserver::notified, this, &EdgeFadedStrip::fadeStep);
}

void EdgeFadedStrip::fadeStep(const ScrollNotification& n)
{
    if (n.depth != 0 || n.metrics.axis() != Qt::Horizontal)
        return;
    _start = std::clamp(n.metrics.extentBefore() / kFadeBand, 0.0, 1.0);
    _end = std::clamp(n.metrics.extentAfter() / kFadeBand, 0.0, 1.0);
    placeChildren();
}

bool EdgeFadedStrip::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        placeChildren();
    return QWidget::event(event);
}

void EdgeFadedStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void EdgeFadedStrip::placeChildren()
{
    if (_child)
        _child->setGeometry(rect());
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    const QRect left(0, 0, kFadeBand, height());
    const QRect right(width() - kFadeBand, 0, kFadeBand, height());
    _startBand->setGeometry(ltr ? left : right);
    _endBand->setGeometry(ltr ? right : left);
    static_cast<FadeBand*>(_startBand)->set(_start, ltr);
    static_cast<FadeBand*>(_endBand)->set(_end, !ltr);
}

} // namespace qb
