#include "toolkit/navigation/hero_flight.h"

#include "toolkit/navigation/page_hero.h"
#include "toolkit/overlay_host.h"
#include "toolkit/spring_animation.h"

#include <QPainter>

namespace qb {

namespace {

using namespace std::chrono_literals;

// Where `widget` stands in `overlay`, through the window both lie in.
QRectF placeIn(const QWidget* overlay, const QWidget* widget)
{
    const QPoint inWindow = widget->mapTo(widget->window(), QPoint(0, 0));
    return QRectF(overlay->mapFrom(overlay->window(), inWindow), widget->size());
}

QRectF lerp(const QRectF& a, const QRectF& b, double t)
{
    const auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())};
}

} // namespace

HeroFlight* HeroFlight::launch(OverlayHost* overlay, PageHero* from, PageHero* to)
{
    return new HeroFlight(overlay, from, to);
}

HeroFlight::HeroFlight(OverlayHost* overlay, PageHero* from, PageHero* to)
    : QWidget(nullptr), _overlay(overlay), _from(from), _to(to),
      // Taken first: it also lays out an arriving page that has not been shown yet.
      _picture(to->grab()), _start(placeIn(overlay, from)), _end(placeIn(overlay, to)),
      _progress(new SpringAnimation(SpringDescription::fromDurationAndBounce(500ms, 0), 0.0, {}, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    from->setFlying(true);
    to->setFlying(true);
    connect(_progress, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_progress, &SpringAnimation::settled, this, &HeroFlight::land);
    // A copy that goes (its page closed) ends the flight quietly; the going copy is already only a
    // QObject, never to be touched again.
    connect(from, &QObject::destroyed, this, [this] {
        _from.clear();
        land();
    });
    connect(to, &QObject::destroyed, this, [this] {
        _to.clear();
        land();
    });
    overlay->insert(this, OverlayHost::Fit::cover);
    _progress->animateTo(1.0);
}

QRectF HeroFlight::place() const
{
    return lerp(_start, _end, _progress->value());
}

void HeroFlight::land()
{
    if (_landed)
        return;
    _landed = true;
    _progress->stop();
    if (_from)
        _from->setFlying(false);
    if (_to)
        _to->setFlying(false);
    if (_overlay)
        _overlay->remove(this);
}

void HeroFlight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place(), _picture, QRectF(_picture.rect()));
}

} // namespace qb
