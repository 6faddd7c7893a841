#pragma once

#include "toolkit/navigation/navigator_observer.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace qb {

class HeroFlight;

// The hero flights of one navigator: when its top page changes, by a push, a pop or a new list, each
// PageHero tag shown on both the old top and the new one flies (see HeroFlight). Nothing flies under
// reduced motion, or when the old page is already gone.
class PageHeroFlights : public NavigatorObserver {
public:
    void didAdopt(const Pages& pages) override;

    // The flights still in the air.
    QList<HeroFlight*> flights() const;

private:
    // Not an owner: a page that left lives only as long as its navigator keeps it for its exit.
    std::weak_ptr<AdaptivePage> _top;
    QList<QPointer<HeroFlight>> _flights;
};

} // namespace qb
