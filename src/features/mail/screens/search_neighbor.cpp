/*
 * Ties a child's opacity, visibility and pointer input, and the channel of its piece, to the
 * progress of a flight. setFlight swaps the flight listened to, and each of its ticks runs follow.
 * The flight is held weakly: once it is gone, progress is 0 and the next follow shows the child in
 * full.
 */
#include "features/mail/screens/search_neighbor.h"

#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/skin/morph_pane_channel.h"

#include <QGraphicsOpacityEffect>

namespace qb {

namespace {

constexpr double kInputThreshold = 0.1;

} // namespace

SearchNeighbor::SearchNeighbor(std::shared_ptr<MorphPieceChannel> channel, QWidget* child, QWidget* parent)
    : QWidget(parent), _channel(std::move(channel)), _child(child), _fade(new QGraphicsOpacityEffect(this))
{
    _child->setParent(this);
    _fade->setOpacity(1);
    _fade->setEnabled(false);
    _child->setGraphicsEffect(_fade);
}

void SearchNeighbor::setFlight(const std::shared_ptr<MorphFlight>& flight)
{
    disconnect(_ticks);
    _flight = flight;
    if (flight)
        _ticks = connect(flight.get(), &MorphFlight::frameTicks, this, &SearchNeighbor::follow);
    // Run at once, so a null flight restores the child without waiting for a tick.
    follow();
}

double SearchNeighbor::progress() const
{
    const std::shared_ptr<MorphFlight> flight = _flight.lock();
    return flight ? std::clamp(flight->controller().value(), 0.0, 1.0) : 0;
}

void SearchNeighbor::follow()
{
    // At 0.25 the channel and the opacity get 0.75, and pointer input is already off.
    const double p = progress();
    _channel->update(1 - p, 1 - p);
    _fade->setEnabled(p > 0);
    _fade->setOpacity(1 - p);
    setAttribute(Qt::WA_TransparentForMouseEvents, p > kInputThreshold);
    // Faded away, it is no Tab stop and nothing assistive technology reads.
    _child->setVisible(p < 1);
}

void SearchNeighbor::resizeEvent(QResizeEvent*)
{
    _child->setGeometry(rect());
}

} // namespace qb
