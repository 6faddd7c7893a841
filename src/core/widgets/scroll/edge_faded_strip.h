#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace qb {

class FadeBand;
struct ScrollNotification;

// A horizontal strip whose ends fade into `color` while more content lies beyond them: each 48 px band grows
// to full strength once 48 px or more can be scrolled that way. Start and end follow the layout direction.
class EdgeFadedStrip : public QWidget {
    Q_OBJECT
public:
    EdgeFadedStrip(QColor color, QWidget* child, QWidget* parent = nullptr);

    double start() const { return _start; }
    double end() const { return _end; }
    // The band at the start or end edge (hidden while its amount is 0).
    FadeBand* startBand() const { return _startBand; }
    FadeBand* endBand() const { return _endBand; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fadeStep(const ScrollNotification& notification);
    void placeChildren();

    QPointer<QWidget> _child;
    double _start = 0;
    double _end = 0;
    FadeBand* _startBand;
    FadeBand* _endBand;
};

} // namespace qb
