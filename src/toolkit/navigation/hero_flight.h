#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace qb {

class OverlayHost;
class PageHero;
class SpringAnimation;

// One hero's flight, an entry of the frame's overlay: the arriving copy's picture travels from where the
// leaving copy stands to where the arriving one stands, on a spring of 500 ms without bounce, while both
// copies are hidden. At rest, or as soon as either copy goes, both show again and the entry leaves.
class HeroFlight : public QWidget {
    Q_OBJECT
public:
    // Starts at once; the overlay owns the entry.
    static HeroFlight* launch(OverlayHost* overlay, PageHero* from, PageHero* to);

    // Where the picture stands now, in the overlay.
    QRectF place() const;
    PageHero* arriving() const { return _to; }
    // Ends the flight now: both copies show and the entry leaves.
    void land();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HeroFlight(OverlayHost* overlay, PageHero* from, PageHero* to);

    QPointer<OverlayHost> _overlay;
    QPointer<PageHero> _from;
    QPointer<PageHero> _to;
    QPixmap _picture;
    QRectF _start;
    QRectF _end;
    SpringAnimation* _progress;
    bool _landed = false;
};

} // namespace qb
