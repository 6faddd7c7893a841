#pragma once

#include "core/app/window/window_chrome_scope.h"
#include "toolkit/view_padding_scope.h"

#include <QMarginsF>
#include <QWidget>

namespace qb {

// Keeps text-like content at a readable width. Without line insets the child is centred and at most
// 640 px wide; with them it fills the width less lineInsetsOf, so it is 640 px and centred where there is
// room, keeps 16 px from each side, and never reaches under the floating controls of the window's title
// line. The child takes the column's full height.
class ContentColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal maxWidth = 640;
    static constexpr qreal minInset = 16;

    explicit ContentColumn(QWidget* child, bool lineInsets = false, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    bool lineInsets() const { return _lineInsets; }

    // Horizontal insets for content spread across `width` below `from`: a = max((width − 640) / 2, 16) per
    // side, but at least the title line's inset on that side; top and bottom 0.
    static QMarginsF lineInsetsOf(const QWidget* from, qreal width);

    // Where the child goes in a column `width` wide.
    QRect childRect(int width, int height) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    QWidget* _child;
    bool _lineInsets;
    ScopeLink<WindowChromeScope> _chrome;
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
