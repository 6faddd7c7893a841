#pragma once

#include "toolkit/timed_animation.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

namespace qb {

// A sheet's padded body. When its content's height changes it follows over 500 ms on the sheet's curve, so
// the card grows and shrinks smoothly; the content sits at the top, not clipped to the animated height.
class AppSheetBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int resizeMs = 500;

    AppSheetBody(QMarginsF insets, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int innerWidth(int width) const;
    int childHeight(int inner) const;
    int targetHeight(int width) const;
    void follow();
    void placeChild();

    QMarginsF _insets;
    QPointer<QWidget> _child;
    TimedAnimation _resize;
    double _shown = -1; // the height shown now; negative until first measured
};

} // namespace qb
