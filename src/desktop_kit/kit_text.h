#pragma once

#include "desktop_kit/by_width.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_link.h"
#include "toolkit/text_style.h"

#include <QStaticText>
#include <QWidget>
#include <functional>
#include <optional>

class QFontMetricsF;

namespace qb {

// Plain text painted in a kit text style: never read as markup, every line break its author wrote kept.
// One line that elides when space runs short (its first written line, with an ellipsis when more follow),
// or wrapping lines up to a maximum (the last one elided). Its colour: its own when set, else the
// enclosing control's foreground when there is one (a button's label), else the style's; its own and
// the style's fade when disabled. Assistive technology reads it as static text, unless the control
// around it reads it.
class KitText : public QWidget, public KitReadableText {
    Q_OBJECT
public:
    // Reads the style from the theme at paint time, so the text follows theme transitions.
    using StyleOf = std::function<TextStyle(const KitTheme&)>;

    explicit KitText(QString text, StyleOf style = {}, QWidget* parent = nullptr);

    const QString& text() const { return _text; }
    QString readableText() const override { return _text; }
    void setText(const QString& text);
    void setStyle(StyleOf style);
    void setColor(std::optional<QColor> color);
    // Wrapping text takes up to `maxLines` lines (0: as many as it needs).
    void setWrapping(bool wrap, int maxLines = 0);
    void setAlignment(Qt::Alignment alignment);
    // For styles that carry their own disabled form.
    void setFadesWhenDisabled(bool fades) { _fades = fades; }

    // The style it paints with now, colour resolved; none outside a kit theme scope.
    std::optional<TextStyle> resolvedStyle() const;

    // How many times the text was broken into lines and elided: a repaint at the same width, text and
    // style reuses the last lines.
    int layoutCount() const { return _layouts; }

    // A line's height and baseline in its style now; zeros outside a kit theme scope.
    TextLineMetrics lineMetrics() const;

    // The width of its widest line when nothing wraps: what a box that hugs the text needs.
    int widestLine() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return _wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        qreal width;
        // Its glyphs, laid out at the first paint and kept with the line: drawing a string shapes it again.
        mutable std::optional<QStaticText> glyphs = {};
    };
    // The font and line metrics of a style, kept while the style stays the same: building them is what
    // measuring and painting would otherwise spend most of their time on.
    struct Measure {
        QFont font;
        TextLineMetrics line;
        // Where a laid-out line's baseline falls below its top.
        qreal ascent = 0;
    };
    // The style without its colour, which measuring does not need and resolving costs a walk up the parents.
    std::optional<TextStyle> shapeStyle() const;
    const Measure& measure(const TextStyle& style) const;
    QList<Line> lines(const TextStyle& style, qreal width) const;
    // Its widest line when nothing wraps.
    qreal naturalWidth(const QFontMetricsF& metrics) const;
    // The lines at `width`, kept until the text, the width or the style's shape changes.
    const QList<Line>& laidOut(const TextStyle& style, qreal width) const;
    void forgetLayout() const;

    QString _text;
    StyleOf _style;
    std::optional<QColor> _color;
    bool _wrap = false;
    int _maxLines = 0;
    bool _fades = true;
    Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
    mutable std::optional<TextStyle> _measuredStyle;
    mutable Measure _measure;
    // The last height for a width, for the measured style and the current text.
    mutable std::pair<int, int> _heightFor{-1, 0};
    // The one-line size, for the measured style and the current text.
    mutable std::optional<QSize> _hint;
    mutable ByWidth<QList<Line>> _laidOut;
    mutable int _layouts = 0;
    KitThemeLink _theme{this};
};

} // namespace qb
