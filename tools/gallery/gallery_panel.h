#pragma once

#include "core/app/theme/app_density.h"
#include "toolkit/brightness.h"

#include <QWidget>

namespace qb {

struct TextStyle;

// One sample sheet of the theme at one brightness and density: type scale, emphasis, colour roles, ink,
// vibe inks, brand colours, shapes, kit surfaces and icon glyphs.
class GalleryPanel : public QWidget {
    Q_OBJECT
public:
    GalleryPanel(Brightness brightness, AppDensity density, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {640, 720}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws one line of text with its top at `top`; returns the line's height.
    qreal drawLine(QPainter& painter, const TextStyle& style, qreal left, qreal top, const QString& text) const;

    Brightness _brightness;
    AppDensity _density;
};

} // namespace qb
