#pragma once

#include <QColor>
#include <QWidget>

namespace qb {

// A band that fades `color` from one of its edges inward through the dissolve steps; it takes no pointer
// events and hides while its amount is 0.
class FadeBand : public QWidget {
    Q_OBJECT
public:
    FadeBand(QColor color, QWidget* parent);

    double amount() const { return _amount; }
    // Repaints only when something changed.
    void set(double amount, Qt::Edge edge);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
    double _amount = 0;
    Qt::Edge _edge = Qt::LeftEdge;
};

} // namespace qb
