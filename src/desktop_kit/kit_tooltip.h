#pragma once

#include "desktop_kit/overlay_placement.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <stop_token>

namespace qb {

class KitTooltipBubble;

// A plain-text tooltip around any widget: shown after the style's delay while the pointer rests on it
// (at once within the tooltip group's grace period, or after a long press of touch or pen), placed
// above it with its bottom centre at the widget's top centre and `gap` between them, below when there
// is no room (or beside it: `placeTooltip`), shifted to stay inside the overlay; hidden on leave, press or scroll.
// While shown it goes with the widget: it follows where layout moves it and hides once nothing of it is left on screen
// (a sidebar sliding away under a resting pointer). It lives on the overlay layer, never as a window of its own.
class KitTooltip : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds longPress{500};

    KitTooltip(QWidget* target, QString text, qreal gap = 4, KitTooltipSide side = KitTooltipSide::above);
    ~KitTooltip() override;

    const QString& text() const { return _text; }
    void setText(const QString& text);
    bool isShown() const;
    // The bubble on the overlay while shown, else none.
    QWidget* bubble() const;

    void show();
    void hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAfter(std::chrono::milliseconds delay);
    void cancelPending();
    void place(QWidget* overlay);
    // The widget or one around it moved, changed size or hid.
    void follow();
    void watchAround(bool watch);

    QWidget* _target;
    QString _text;
    qreal _gap;
    KitTooltipSide _side;
    QPointer<KitTooltipBubble> _bubble;
    // The widgets around the target, watched while the bubble shows.
    QList<QPointer<QWidget>> _around;
    std::stop_source _pending;
};

} // namespace qb
