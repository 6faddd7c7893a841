#pragma once

#include <QScrollBar>
#include <optional>

namespace qb {

// A stock scroll bar drawn as the toolkit's thin one (no arrows, no groove): a rounded thumb that drags
// the value, a press beside it centring it there. Nothing shows while there is nothing to scroll.
class KitScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit KitScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::pair<double, double> thumb() const;
    double track() const;
    double along(QPointF point) const;

    std::optional<double> _grab;
};

} // namespace qb
