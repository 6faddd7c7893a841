#pragma once

#include "desktop_kit/kit_theme_link.h"
#include "toolkit/rounded_border.h"

#include <QWidget>

namespace qb {

class KeyboardFocus;

// The kit's focus ring drawn over a widget whose children fill it (a scroll view, a block whose art is its
// face): a child laid over the whole widget, above what the others paint, that lets the pointer through and
// shows while the keyboard gave the widget its focus.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    FocusRing(QWidget* watched, RoundedBorder shape);

    bool isShowing() const;
    void setShape(RoundedBorder shape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    RoundedBorder _shape;
    KeyboardFocus* _focus;
    KitThemeLink _theme{this};
};

} // namespace qb
