#pragma once

#include "desktop_kit/kit_theme_link.h"

#include <QWidget>
#include <functional>

namespace qb {

// The popover's overlay entry: it covers the overlay without drawing there, so a press outside the
// surface lands here, closes the popover and reaches nothing below. The surface draws the floating
// decoration around the content.
class KitPopoverEntry : public QWidget {
    Q_OBJECT
public:
    static constexpr int padding = 4;

    KitPopoverEntry(QWidget* content, std::function<void()> outsidePress);

    QWidget* surface() const { return _surface; }
    QWidget* content() const { return _content; }
    // The surface's size for its content.
    QSize surfaceHint() const;

Q_SIGNALS:
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Surface;

    QWidget* _surface;
    QWidget* _content;
    std::function<void()> _outsidePress;
};

} // namespace qb
