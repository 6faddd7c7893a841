#pragma once

#include <QWidget>
#include <optional>

namespace qb {

class ScrollView;

// The thin bar along a scroll view's trailing edge: it shows where the viewport stands and drags the offset
// with the mouse. Hidden while everything fits.
class ScrollbarThumb : public QWidget {
    Q_OBJECT
public:
    explicit ScrollbarThumb(ScrollView* view);

    // Takes the view's current metrics and size.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The thumb along the bar: its start and length in pixels.
    std::pair<double, double> thumb() const;
    double along(QPointF point) const;

    ScrollView* _view;
    std::optional<double> _grab;
};

} // namespace qb
