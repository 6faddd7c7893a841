#pragma once

#include "desktop_kit/kit_theme_link.h"

#include <QWidget>

namespace qb {

class KitText;

// The tooltip's surface on the overlay: the style's floating decoration with the text inside its padding.
class KitTooltipBubble : public QWidget {
    Q_OBJECT
public:
    explicit KitTooltipBubble(const QString& text, QWidget* parent = nullptr);

    KitText* text() const { return _text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    KitText* _text;
    KitThemeLink _theme{this};
};

} // namespace qb
