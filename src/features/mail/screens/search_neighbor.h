#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QGraphicsOpacityEffect;

namespace qb {

class MorphFlight;
class MorphPieceChannel;

// The Invite piece while the search flies: it shrinks inside the liquid panel and fades as the flight
// opens, takes no pointer input once the flight is a little open, and is hidden once the flight is open.
class SearchNeighbor : public QWidget {
    Q_OBJECT
public:
    SearchNeighbor(std::shared_ptr<MorphPieceChannel> channel, QWidget* child, QWidget* parent = nullptr);

    void setFlight(const std::shared_ptr<MorphFlight>& flight);
    // 0 closed to 1 open; 0 without a flight.
    double progress() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();

    std::shared_ptr<MorphPieceChannel> _channel;
    QWidget* _child;
    QGraphicsOpacityEffect* _fade;
    std::weak_ptr<MorphFlight> _flight;
    QMetaObject::Connection _ticks;
};

} // namespace qb
