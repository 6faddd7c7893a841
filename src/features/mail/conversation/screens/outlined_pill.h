#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <functional>

class QPainter;

namespace qb {

struct ColorScheme;

class TappableArea;

// A fully rounded control floating over the conversation: `body` on the container colour with an
// outline-variant border, the whole pill one tap target.
class OutlinedPill : public QWidget {
    Q_OBJECT
public:
    OutlinedPill(QWidget* body, std::function<void()> onTap, QWidget* parent = nullptr);

    TappableArea* area() const { return _area; }
    QWidget* body() const { return _body; }

    QSize sizeHint() const override;

    // The pill's surface over `box`: the container colour inside a fully rounded outline-variant border.
    static void paintSurface(QPainter& painter, const QRectF& box, const ColorScheme& scheme);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _body;
    TappableArea* _area;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
