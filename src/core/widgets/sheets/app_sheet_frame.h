#pragma once

#include "desktop_kit/kit_modal_entry.h"
#include "toolkit/drag_recogniser.h"
#include "toolkit/spring_animation.h"

#include <optional>

namespace qb {

class AppSheetCard;

// An overlay entry named "app-sheet": a black barrier at 20 % over the whole frame and the card rising from
// the bottom on the sheet's spring. A press on the barrier, Escape or a drag released far enough down
// dismisses it; a released drag short of that springs back. What it answers is its subclass's.
class AppSheetFrame : public KitModalEntry {
    Q_OBJECT
public:
    static constexpr const char* entryName = "app-sheet";
    // A released drag dismisses once the card has travelled this share of its height, or when it was
    // still moving down faster than this many pixels a second.
    static constexpr double dismissShare = 0.3;
    static constexpr double dismissSpeed = 700;

    explicit AppSheetFrame(QWidget* owner);

    void setContent(QWidget* content);
    AppSheetCard* card() const { return _card; }
    // 0 below the window, 1 fully open.
    double progress() const { return _motion.value(); }
    // A scripted hinge in window coordinates (the gallery and tests); the display's own otherwise.
    void setHinge(std::optional<QRectF> hinge);

protected:
    QRect cardGeometry() const override;
    void startExit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeCard();
    bool contentTakesDrag(QPoint onCard) const;
    QRectF restingRect() const;
    double travel() const;

    AppSheetCard* _card;
    SpringAnimation _motion;
    std::optional<QRectF> _hinge;
    bool _hingeScripted = false;
    // The card follows its pointer from the press, with no slop.
    DragRecogniser _drag;
    double _dragFrom = 0; // the pointer's y when the drag began, less the travel then
    struct Sample {
        double y;
        qint64 micros;
    };
    std::optional<Sample> _lastMove;
    double _speed = 0; // px/s downwards at the last move
};

} // namespace qb
