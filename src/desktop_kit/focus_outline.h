#pragma once

#include "desktop_kit/kit_theme_link.h"
#include "toolkit/rounded_border.h"

#include <QWidget>

namespace qb {

class KeyboardFocus;

// Wraps a child that takes focus and draws the kit's focus ring along its own box, in the child's
// corner shape, while the focus came from the keyboard; never after a click. The child fills the box.
// Painted controls that take focus themselves draw the same ring through paint().
class FocusOutline : public QWidget {
    Q_OBJECT
public:
    FocusOutline(QWidget* child, RoundedBorder shape, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    bool isShowing() const;
    void setShape(RoundedBorder shape);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The ring inside `box`, following `shape`.
    static void paint(QPainter& painter, const QRectF& box, const RoundedBorder& shape, const KitTheme& theme);
    // For a child whose fill covers the whole box of the control it sits in (a filled button face): the
    // control's ring would be under the fill, so the child draws it over, while the keyboard has the control.
    static void paintOverFill(QPainter& painter, const QWidget& child, const RoundedBorder& shape);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Ring;

    QWidget* _child;
    Ring* _ring;
    RoundedBorder _shape;
    KeyboardFocus* _focus;
};

} // namespace qb
