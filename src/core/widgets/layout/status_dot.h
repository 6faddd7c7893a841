#pragma once

#include <QColor>
#include <QWidget>

namespace qb {

// The small status dot (a notification mark): a 7 × 7 circle of `color` ringed by 1 px of `ringColor`.
class StatusDot : public QWidget {
    Q_OBJECT
public:
    static constexpr int diameter = 7;

    StatusDot(QColor color, QColor ringColor, QWidget* parent = nullptr);

    void setColors(QColor color, QColor ringColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
    QColor _ringColor;
};

} // namespace qb
