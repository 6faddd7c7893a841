/*
 * Runs the life of a flight around its controller. launch reuses the tag's live flight or creates
 * and registers one, then opens it: the shuttle goes into the overlay, the tag hides and the
 * spring starts. The controller calls back at the handoff, where the shuttle is exchanged for the
 * tag, and its changed signal leads to _finalize once a close has come to rest. Finalizing and
 * aborting both pass through _endAirborne, after which the flight cannot be opened again.
 */
#include "morph/flight/morph_flight.h"

#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_shuttle.h"
#include "morph/scope/morph_scope.h"
#include "morph/scope/morph_tag.h"
#include "platform/motion_settings.h"
#include "toolkit/navigation/adaptive_page.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/overlay_host.h"

#include <QLineF>
#include <algorithm>

namespace qb {

namespace {

// Centres this far apart close at the motion's own velocity; nearer or farther scale it within limits.
constexpr double closeDistance = 320;
constexpr double minCloseFactor = 0.75;
constexpr double maxCloseFactor = 1.9;

} // namespace

MorphFlight::MorphFlight(MorphScope* scope, MorphTag* tag, Launch launch)
    : _scope(scope), _tag(tag), _tagId(tag->id()), _target(std::move(launch.target)),
      _builder(std::move(launch.builder)), _shadowColor(launch.shadowColor), _overlay(launch.overlay),
      _label(std::move(launch.label)), _controller(new MorphController([this] { _onHandoff(); }, this))
{
    _controller->setDisableAnimations(MotionSettings::current().disableAnimations());
    // Connected before frameTicks, and Qt calls slots in that order: the flight is already
    // finished when listeners hear of the last frame.
    connect(_controller, &MorphController::changed, this, &MorphFlight::_onTick);
    connect(_controller, &MorphController::changed, this, &MorphFlight::frameTicks);
    connect(&_drag, &Notifier::changed, this, &MorphFlight::frameTicks);
}

std::shared_ptr<MorphFlight> MorphFlight::launch(QWidget* context, Launch launch)
{
    MorphScope& scope = MorphScope::of(context);
    std::shared_ptr<MorphFlight> flight = scope.liveFlightOf(launch.tagId);
    if (flight) {
        flight->_label = std::move(launch.label);
    } else {
        MorphTag& tag = scope.tagOf(launch.tagId);
        // Deleted later: a flight may drop its last holder inside one of its own signals.
        flight = std::shared_ptr<MorphFlight>(new MorphFlight(&scope, &tag, std::move(launch)),
                                              [](MorphFlight* each) { each->deleteLater(); });
        scope.adoptFlight(flight);
    }
    flight->open();
    // Needed for a new flight, whose open() had no page yet to restore an entry on.
    flight->_addHistoryEntry(context);
    return flight;
}

QCoro::Task<> MorphFlight::done() const
{
    return _done->wait();
}

MorphScope* MorphFlight::scope() const
{
    return _scope;
}

MorphTag* MorphFlight::tag() const
{
    return _tag;
}

MorphShuttle* MorphFlight::entry() const
{
    return _entry;
}

bool MorphFlight::isAirborne() const
{
    return !_finished && !_controller->handedOff();
}

bool MorphFlight::isLanding() const
{
    return !_finished && _controller->handedOff();
}

QPointF MorphFlight::impactAxis() const
{
    return _sourceRect.center() - _targetRect.center();
}

void MorphFlight::open()
{
    if (_finished)
        return;
    // A flight reopened after its handoff has no shuttle any more: it gets a new one, and the tag
    // hides again.
    if (!_entry)
        _insertEntry();
    _restoreHistoryEntry();
    _controller->open();
}

void MorphFlight::close()
{
    if (_finished || _controller->target() == 0)
        return;
    _removeHistoryEntry();
    // The tag may have moved since the last frame, and the distance below is measured to this
    // rect.
    refreshSourceRect();
    if (_controller->isAnimating()) {
        // Keeps the current velocity, so a close during the opening spring reverses it smoothly.
        _controller->close();
        return;
    }
    // Centres 480 apart give a factor of 1.5; 100 apart give 0.31, raised to 0.75, and 800 apart
    // give 2.5, lowered to 1.9.
    const double distance = QLineF(_targetRect.center(), _sourceRect.center()).length();
    const double factor = std::clamp(distance / closeDistance, minCloseFactor, maxCloseFactor);
    _controller->close(_controller->effectiveMotion().closeVelocity * factor);
}

void MorphFlight::abort()
{
    if (_finished)
        return;
    _endAirborne();
    _controller->stop();
    if (_scope)
        _scope->retireFlight(this);
    _done->resolve();
}

void MorphFlight::markNeedsBuild()
{
    if (_entry)
        _entry->buildFrame();
}

void MorphFlight::refreshSourceRect()
{
    if (!_overlay || !_tag)
        return;
    // Without a rect from the tag the last one stays, so the flight back still has a place to aim
    // for.
    if (const auto rect = _tag->tryCaptureRect(_overlay))
        _sourceRect = *rect;
}

void MorphFlight::disposeController()
{
    if (_controllerDisposed)
        return;
    _controllerDisposed = true;
    _controller->dispose();
    disconnect(&_drag, nullptr, this, nullptr);
}

void MorphFlight::_insertEntry()
{
    refreshSourceRect();
    if (_tag)
        _tag->hideForFlight();
    if (!_overlay)
        return;
    // shared_from_this needs an owning shared_ptr, so the shuttle cannot be made in the
    // constructor.
    _entry = new MorphShuttle(shared_from_this());
    _overlay->insert(_entry, OverlayHost::Fit::free);
    // buildFrame measures the parent, so the shuttle must be in the overlay first.
    _entry->buildFrame();
}

void MorphFlight::_removeEntry()
{
    MorphShuttle* entry = _entry;
    _entry = nullptr;
    if (entry && _overlay)
        _overlay->remove(entry);
}

void MorphFlight::_onHandoff()
{
    if (_tag)
        _tag->revealWithBump(_controller, impactAxis());
    _removeEntry();
}

void MorphFlight::_onTick()
{
    // Only rest at 0 ends the flight; a spring that settles open has target 1 and returns here.
    if (_finished || _controller->target() != 0 || _controller->isAnimating())
        return;
    _finalize();
}

void MorphFlight::_finalize()
{
    _endAirborne();
    if (_tag)
        _tag->clearBump();
    if (_scope)
        _scope->retireFlight(this);
    _done->resolve();
}

// What finalizing and aborting share: the tag shows again, the shuttle and the back interceptor go.
void MorphFlight::_endAirborne()
{
    // Set first, so that open, close and abort return at once if a step below leads back to them.
    _finished = true;
    disconnect(_controller, &MorphController::changed, this, &MorphFlight::_onTick);
    // After a handoff the tag shows already; only a flight cut short before it must still reveal
    // the tag.
    if (!_controller->handedOff() && _tag)
        _tag->reveal();
    _removeHistoryEntry();
    _route.reset();
    _removeEntry();
    _drag.set(QPointF());
}

void MorphFlight::_addHistoryEntry(QWidget* context)
{
    if (_historyEntry)
        return;
    if (const PagePtr page = AppNavigatorWidget::pageOf(context)) {
        _route = page;
        _pushHistoryEntry(page);
    }
}

void MorphFlight::_pushHistoryEntry(const std::shared_ptr<AdaptivePage>& page)
{
    // Held weakly, so the page's interceptor does not keep the flight alive.
    const std::weak_ptr<MorphFlight> weak = weak_from_this();
    _historyEntry = page->addBackInterceptor([weak] {
        const auto flight = weak.lock();
        if (!flight || !flight->_historyEntry)
            return false;
        // A back request takes the entry off the page and closes the flight; the page stays.
        flight->_removeHistoryEntry();
        flight->close();
        return true;
    });
}

void MorphFlight::_removeHistoryEntry()
{
    if (!_historyEntry)
        return;
    // Cleared before the page is told. A back request removes the entry and then calls close,
    // which finds none left and does not remove it twice.
    const int id = *std::exchange(_historyEntry, std::nullopt);
    if (const auto page = _route.lock())
        page->removeBackInterceptor(id);
}

void MorphFlight::_restoreHistoryEntry()
{
    if (_historyEntry)
        return;
    if (const auto page = _route.lock())
        _pushHistoryEntry(page);
}

} // namespace qb
