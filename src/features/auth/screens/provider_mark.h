#pragma once

#include <QWidget>

class QPainter;

namespace qb {

// A provider's mark in a square box of `side` logical pixels, drawn by `paint` from the top left.
class ProviderMark : public QWidget {
    Q_OBJECT
public:
    using Paint = void (*)(QPainter& painter, qreal side);

    explicit ProviderMark(Paint paint, qreal side = 24, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint _paint;
    qreal _side;
};

} // namespace qb
