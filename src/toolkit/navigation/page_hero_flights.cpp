#include "toolkit/navigation/page_hero_flights.h"

#include "platform/motion_settings.h"
#include "toolkit/navigation/hero_flight.h"
#include "toolkit/navigation/page_hero.h"
#include "toolkit/overlay_host.h"

namespace qb {

void PageHeroFlights::didAdopt(const Pages& pages)
{
    const PagePtr before = _top.lock();
    const PagePtr after = pages.isEmpty() ? nullptr : pages.last();
    _top = after;
    // A flight still in the air lands where it is headed: the new move starts from rest.
    for (const QPointer<HeroFlight>& flight : std::as_const(_flights)) {
        if (flight)
            flight->land();
    }
    _flights.clear();
    if (!before || !after || before == after || MotionSettings::current().disableAnimations())
        return;
    OverlayHost* overlay = after->widget() ? OverlayHost::maybeOf(after->widget()) : nullptr;
    if (!overlay || !before->widget())
        return;
    const QHash<QString, PageHero*> leaving = PageHero::heroesOf(before->widget());
    const QHash<QString, PageHero*> arriving = PageHero::heroesOf(after->widget());
    for (auto hero = arriving.cbegin(); hero != arriving.cend(); ++hero) {
        if (PageHero* from = leaving.value(hero.key()))
            _flights.append(HeroFlight::launch(overlay, from, hero.value()));
    }
}

QList<HeroFlight*> PageHeroFlights::flights() const
{
    QList<HeroFlight*> live;
    for (const QPointer<HeroFlight>& flight : _flights) {
        if (flight)
            live.append(flight);
    }
    return live;
}

} // namespace qb
