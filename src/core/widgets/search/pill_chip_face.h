#pragma once

#include "core/app/theme/theme_scope.h"
#include "toolkit/timed_animation.h"

#include <QWidget>

namespace qb {

// The painted face of the header's pill chips: a 36 px capsule-like box (radius 20) holding a leading
// glyph, the label and an optional trailing arrow. Its width follows the content over 200 ms, anchored
// at the start, so a label or arrow change grows or shrinks the chip smoothly.
class PillChipFace : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 36;
    static constexpr qreal radius = 20;
    // How far inside the outline the keyboard's ring runs, clear of it: a selected chip's outline is drawn
    // in nearly the ring's colour.
    static constexpr qreal ringInset = 3;

    struct Content {
        char32_t glyph = 0;
        QString label;
        char32_t arrow = 0; // none when 0
        bool selected = false;
        int padStart = 12;
        int padEnd = 12;
        int glyphGap = 6;
    };

    explicit PillChipFace(Content content, QWidget* parent = nullptr);

    void setContent(Content content);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The width the content asks for, which the shown width moves towards.
    qreal targetWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    Content _content;
    qreal _shownWidth = -1;
    TimedAnimation _resize;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
