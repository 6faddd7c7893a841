#pragma once

#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/by_width.h"
#include "desktop_kit/kit_accessible.h"

#include <QList>
#include <QWidget>
#include <memory>

class QTextLayout;

namespace qb {

// Plain text in runs of different styles of the application's text theme, wrapping at word boundaries,
// cut after `maxLines` lines with an ellipsis (0: never cut). A run's style is read when it is laid out,
// so the text follows theme changes. Assistive technology reads it whole, as static text.
class RunText : public QWidget, public KitReadableText {
    Q_OBJECT
public:
    struct Run {
        QString text;
        const TextTheme& (*tone)(const QWidget*);
        TextStyle TextTheme::*slot;
    };

    explicit RunText(QList<Run> runs, int maxLines = 0, QWidget* parent = nullptr);
    ~RunText() override;

    // The text as written, runs joined.
    QString text() const;
    QString readableText() const override { return text(); }
    // The lines it is laid out in at its width.
    int lineCount() const;
    // The text as painted at its width, the ellipsis included.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Laid;
    Laid layOut(qreal width) const;
    // The text laid out at `width`, kept until the theme or palette changes: a letter asks for its size
    // several times while it is placed, and paints at the last width asked.
    const Laid& laidAt(qreal width) const;
    void forgetLayouts();

    QList<Run> _runs;
    int _maxLines;
    mutable ByWidth<Laid, 4> _laid;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
