#pragma once

#include <QWidget>

class QPainter;

namespace qb {

// The Google "G" in its four colours, drawn on a 24-unit grid scaled to `side`, from the top left.
void paintGoogleMark(QPainter& painter, qreal side);

// The mark in a square box of `side` logical pixels.
class GoogleMark : public QWidget {
    Q_OBJECT
public:
    explicit GoogleMark(qreal side = 24, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal _side;
};

} // namespace qb
