#pragma once

#include "core/app/theme/theme_scope.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QWidget>

namespace qb {

class OverflowLayer;

// Ground that content scrolls under: the surface colour, then the child. While the dissolve amount is above
// 0 a 48 px band hangs below its box, so the ground dissolves into the content scrolling under it; the band
// takes no pointer events. It is no part of the window's chrome: a press on it stays with the page.
class DissolveGround : public QWidget {
    Q_OBJECT
public:
    static constexpr int bandHeight = 48;

    explicit DissolveGround(QWidget* child, QWidget* parent = nullptr);

    double dissolve() const { return _dissolve; }
    // Repaints only when the amount changes.
    void setDissolve(double dissolve);
    QWidget* child() const { return _child; }
    OverflowLayer* band() const { return _band; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> _child;
    OverflowLayer* _band;
    double _dissolve = 0;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
