#pragma once

#include "desktop_kit/kit_modal_entry.h"
#include "desktop_kit/kit_theme_link.h"
#include "toolkit/timed_animation.h"

#include <QPointer>

namespace qb {

class ContentEffect;

// The width a dialog's card takes: the overlay's width less a margin, held between these bounds.
struct KitDialogWidth {
    qreal minimum = 280;
    qreal maximum = 560;
};

// A modal overlay entry: the kit barrier over everything and a card in the dialog style, centred, with the
// content inside its padding. It comes in and goes out with a short fade and scale; dismissed without an
// answer given first, it answers nothing. What it answers is its subclass's.
class KitDialogFrame : public KitModalEntry {
    Q_OBJECT
public:
    static constexpr int motionMs = 150;
    static constexpr int edgeMargin = 16;

    KitDialogFrame(QWidget* owner, KitDialogWidth width);

    void setContent(QWidget* content);
    QWidget* card() const { return _card; }

protected:
    QRect cardGeometry() const override { return _card->geometry(); }
    void startExit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeCard();
    void step(double t);

    KitDialogWidth _width;
    QWidget* _card;
    QPointer<QWidget> _content;
    ContentEffect* _effect;
    TimedAnimation _motion;
    double _shown = 0;
    KitThemeLink _theme{this, [this](const KitTheme&) { placeCard(); }};
};

} // namespace qb
