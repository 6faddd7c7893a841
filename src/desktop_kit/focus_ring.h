#pragma once

#include "desktop_kit/kit_theme_link.h"
#include "toolkit/rounded_border.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

class KeyboardFocus;

// The kit's focus ring drawn over a widget whose children fill it (a scroll view, a block whose art is its
// face, the surface a bare field sits on): a child laid over the whole widget, above what the others paint,
// that lets the pointer through.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Shown while `watched` shows the ring (KeyboardFocus).
    FocusRing(QWidget* watched, RoundedBorder shape);
    // Over `surface`, shown while `editor` holds the focus, however it came: a field shows where typing goes,
    // as a framed field colours its border.
    static FocusRing* whileEditing(QWidget* surface, QWidget* editor, RoundedBorder shape);

    bool isShowing() const;
    void setShape(RoundedBorder shape);
    // Drawn round the box `place` gives (in the surface's coordinates) in place of the whole surface; asked
    // again as the surface changes size and each time the ring shows.
    void setPlacement(std::function<QRect()> place);
    // Shown, besides, only while `stands` holds, asked each time the focus or the last input changes.
    void setShownOnlyWhile(std::function<bool()> stands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget* surface, RoundedBorder shape, QWidget* editor);
    void changed();
    void place();

    RoundedBorder _shape;
    KeyboardFocus* _focus = nullptr;
    QPointer<QWidget> _editor;
    std::function<QRect()> _placement;
    std::function<bool()> _onlyWhile;
    KitThemeLink _theme{this};
};

} // namespace qb
