#pragma once

#include "core/app/theme/theme_scope.h"
#include "toolkit/timed_animation.h"

#include <QColor>
#include <QWidget>
#include <functional>

namespace qb {

class TappableArea;

// A letter's bubble: its parts in a column padded 12, on a radius-24 superellipse whose fill follows
// colour changes over 300 ms. The fill, and the hover ink when the column is a tap target, are painted
// through an anti-aliased clip, so the tap area's square fill never shows at the corners.
class LetterBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal radius = 24;
    static constexpr int padding = 12;

    explicit LetterBubble(QWidget* parent = nullptr);

    // Replaces the column's parts; with `onTap` the whole column taps, announced by `name`.
    void setParts(const QList<QWidget*>& parts, const QList<int>& gapsBefore, std::function<void()> onTap,
                  const QString& name);
    void setFill(const QColor& fill);

    QColor fill() const { return _fill; }
    // The tap area over the column, or none when the bubble takes no taps.
    TappableArea* area() const { return _area; }
    QWidget* column() const { return _column; }
    // As wide as the widest part wants, padding included.
    int naturalWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _column = nullptr;
    TappableArea* _area = nullptr;
    QColor _fill;
    TimedAnimation _colour;
    ScopeLink<ThemeScope> _theme;
};

// How wide `part` would be on one line: notes and removed notices are measured by their longest line.
int naturalPartWidth(const QWidget* part);
// Hides a part that is being replaced and deletes it once control returns to the event loop.
void discard(QWidget* widget);
// Shows a part made under a shown parent. One made under a parent not yet shown is left to show with it:
// showing it now would lay it out at a size it never has.
void reveal(QWidget* widget);

} // namespace qb
