/*
 * Keeps a shared element registered with the flight on whose target side it stands, and hides it
 * while its copy can fly. onSide does both jobs: a new side moves the registration, and every call
 * then re-evaluates the concealment through applyFrame. The graphics effect is itself the record
 * of being concealed, so there is no separate flag to keep in step.
 */
#include "morph/shared/morph_shared_element.h"

#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/shared/shared_side_scope.h"
#include "toolkit/content_effect.h"

namespace qb {

QString toString(MorphSharedFade fade)
{
    switch (fade) {
    case MorphSharedFade::none:
        break;
    }
    return QStringLiteral("MorphSharedFade.none");
}

MorphSharedElement::MorphSharedElement(QString id, MorphSharedFade fade, QWidget* child, QWidget* parent)
    : QWidget(parent), _id(std::move(id)), _fade(fade), _child(child),
      _link(this, &SharedSideScope::frame, [this](SharedSideScope& side) { onSide(side); })
{
    if (_child) {
        _child->setParent(this);
        _child->show();
    }
    _link.get();
}

MorphSharedElement::~MorphSharedElement()
{
    // Only target sides were registered, and the flight may already be gone.
    if (_side && _side->isTarget()) {
        if (const auto flight = _side->flight())
            flight->registry().unregisterTarget(this);
    }
}

void MorphSharedElement::onSide(SharedSideScope& side)
{
    if (&side != _side) {
        const auto registerWith = [this](SharedSideScope* scope, bool on) {
            const auto flight = scope ? scope->flight() : nullptr;
            if (!flight || !scope->isTarget())
                return;
            if (on)
                flight->registry().registerTarget(this);
            else
                flight->registry().unregisterTarget(this);
        };
        // The old side must be left before _side is overwritten, as it leads to the registry that
        // holds this element.
        registerWith(_side, false);
        _side = &side;
        registerWith(_side, true);
    }
    applyFrame();
}

void MorphSharedElement::applyFrame()
{
    const auto flight = _side ? _side->flight() : nullptr;
    // The element shows again as soon as the flight is gone, stops animating or can no longer fly
    // this id.
    setConcealed(flight && flight->controller().isAnimating() && flight->registry().canFly(_id));
}

void MorphSharedElement::setConcealed(bool concealed)
{
    // No effect while shown: one at rest would nest under an effect above and misplace the element.
    if (concealed == isConcealed())
        return;
    auto* effect = concealed ? new ContentEffect : nullptr;
    if (effect)
        effect->setOpacity(0);
    // The widget owns the effect, and passing null deletes the previous one.
    setGraphicsEffect(effect);
}

bool MorphSharedElement::isConcealed() const
{
    return graphicsEffect() != nullptr;
}

void MorphSharedElement::resizeEvent(QResizeEvent*)
{
    if (_child)
        _child->setGeometry(rect());
}

} // namespace qb
