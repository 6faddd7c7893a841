/*
 * Turns each Look into loader state, an accessible name and an opacity. _target is the opacity
 * last asked for and _opacity the one now applied; they differ while a fade runs.
 */
#include "core/widgets/scroll/refresh_indicator.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/widget_texts.h"
#include "toolkit/content_effect.h"
#include "toolkit/timed_animation.h"

#include <QAccessible>

namespace qb {

RefreshIndicator::RefreshIndicator(QWidget* parent)
    : QWidget(parent), _loader(new WaveformLoader(20, this)), _effect(new ContentEffect(this)),
      _fade(new TimedAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(20, 20);
    setGraphicsEffect(_effect);
    _effect->setOpacity(0);
    _fade->setDuration(150);
    _fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { applyOpacity(v.toDouble()); });
}

void RefreshIndicator::present(const Look& look, bool fade)
{
    _loader->setAmplitude(look.amplitude);
    _loader->setAnimate(look.animate);
    if (_loader->outcome() != look.outcome)
        _loader->setOutcome(look.outcome);
    const QString label =
        look.labelled ? WidgetTexts::refreshTitle(look.outcome, AppLocalizationsScope::languageAt(this)) : QString();
    // Announced only when the text changes, so repeated calls during a pull do not repeat it;
    // clearing the label is silent.
    if (label != accessibleName()) {
        setAccessibleName(label);
        if (!label.isEmpty()) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Compared with the target, not the current opacity, so a repeated look does not restart a
    // running fade.
    if (look.opacity == _target)
        return;
    _target = look.opacity;
    // A fade still running would overwrite the value applied below.
    _fade->stop();
    if (!fade) {
        applyOpacity(look.opacity);
        return;
    }
    // Starts from what is on screen: a fade-in turned back at 0.4 runs from 0.4 to 0, without a
    // jump.
    _fade->setStartValue(_opacity);
    _fade->setEndValue(look.opacity);
    _fade->start();
}

void RefreshIndicator::applyOpacity(double opacity)
{
    _opacity = opacity;
    _effect->setOpacity(opacity);
}

} // namespace qb
