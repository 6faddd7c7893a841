/*
 * Plays the loader and its two endings on request and mirrors the phase in a large specimen and a
 * small status row. _play() sets loading, and the timer later sets the requested ending; _reset()
 * goes back to ready. These, the motion toggle and the platform's motion signal all end in
 * apply(), which pushes _phase and reduce() into the widgets. relabel() fills the texts and then
 * calls apply() as well, because the status text depends on both language and phase.
 */
#include "features/lab/screens/feedback_preview.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/search/wrapping_run_layout.h"
#include "core/widgets/states/state_action.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/lab/lab_texts.h"
#include "features/lab/screens/lab_choice.h"
#include "features/lab/screens/lab_feedback_mark.h"
#include "features/lab/screens/lab_live_region.h"
#include "platform/motion_settings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kFeedbackGap = 16;
constexpr int kFeedbackButtonGap = 8;
constexpr int kFeedbackLineGap = 8;
constexpr qreal kSpecimenSize = 48;
constexpr qreal kRowMarkSize = 20;
constexpr qreal kToggleIconSize = 16;

} // namespace

// Labels are created empty here and filled by the relabel() call at the end, the same way a later
// language change fills them.
FeedbackPreview::FeedbackPreview(QWidget* parent)
    : QWidget(parent), _texts(this, &AppLocalizationsScope::localizationsChanged,
                              [this](AppLocalizationsScope& scope) { relabel(scope.localizations().language()); })
{
    const auto muted = [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; };
    const auto label = [this](const KitTheme&) { return AppThemeContext::textMuted(this).labelMedium; };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _intro = new KitText({}, muted);
    _intro->setWrapping(true);
    column->addWidget(_intro);
    column->addSpacing(kFeedbackGap);

    _success = new StateAction({}, [this] { _play(LabFeedbackPhase::success); });
    _success->setObjectName(QStringLiteral("feedback-success"));
    _failure = new StateAction({}, [this] { _play(LabFeedbackPhase::failure); });
    _failure->setObjectName(QStringLiteral("feedback-failure"));
    _resetButton = new StateAction(
        {}, [this] { _reset(); }, true);
    auto* buttons = new QWidget;
    auto* wrap = new WrappingRunLayout(kFeedbackButtonGap, buttons);
    wrap->addWidget(_success);
    wrap->addWidget(_failure);
    wrap->addWidget(_resetButton);
    column->addWidget(buttons, 0, Qt::AlignLeft);
    column->addSpacing(kFeedbackButtonGap);

    _reducedIcon = new KitIcon(LucideGlyph::minus, kToggleIconSize);
    _reduced = new LabToggle(
        {},
        [this] {
            _reduceSwitch = !_reduceSwitch;
            apply();
        },
        _reducedIcon);
    _reduced->setObjectName(QStringLiteral("feedback-reduced-motion"));
    column->addWidget(_reduced, 0, Qt::AlignLeft);
    column->addSpacing(kFeedbackGap);

    _specimenLabel = new KitText({}, label);
    _specimenLabel->setAlignment(Qt::AlignHCenter);
    _specimenMark = new LabFeedbackMark(_phase, kSpecimenSize, reduce());
    column->addWidget(_specimenLabel);
    column->addSpacing(kFeedbackLineGap);
    column->addWidget(_specimenMark, 0, Qt::AlignHCenter);
    column->addSpacing(kFeedbackGap);

    column->addWidget(new Hairline(Qt::Horizontal));
    column->addSpacing(kFeedbackGap);
    _refreshLabel = new KitText({}, label);
    column->addWidget(_refreshLabel);
    column->addSpacing(kFeedbackLineGap);

    _statusRow = new LabLiveRegion;
    _statusMark = new LabFeedbackMark(_phase, kRowMarkSize, reduce());
    _status = new KitText({});
    _status->setObjectName(QStringLiteral("feedback-status"));
    // Reads _phase whenever the style is evaluated, so the text turns destructive on failure and
    // back again without a new style being set.
    _status->setStyle([this](const KitTheme&) {
        return _phase == LabFeedbackPhase::failure ? AppThemeContext::textDestructive(this).bodyMedium
                                                   : AppThemeContext::textTheme(this).bodyMedium;
    });
    auto* row = new QHBoxLayout(_statusRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kFeedbackLineGap);
    row->addWidget(_statusMark);
    row->addWidget(_status, 1);
    column->addWidget(_statusRow);

    _failureNote = new KitText({}, muted);
    _failureNote->setWrapping(true);
    // A retry plays towards success, so it does not end in the failure it started from.
    _retry = new StateAction({}, [this] { _play(LabFeedbackPhase::success); });
    _retry->setObjectName(QStringLiteral("feedback-retry"));
    column->addSpacing(kFeedbackLineGap);
    column->addWidget(_failureNote);
    column->addSpacing(kFeedbackLineGap);
    column->addWidget(_retry, 0, Qt::AlignLeft);
    column->addSpacing(kFeedbackGap);

    // apply() does not touch this track, so it stays in view while loading and after a failure.
    _retained = new LabRetainedTrack;
    _retained->setObjectName(QStringLiteral("feedback-retained-track"));
    column->addWidget(_retained);
    column->addStretch(1);

    // Naming this as the context ends the connection with the preview, so the callback cannot run
    // on a destroyed object.
    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this, [this] { apply(); });
    // Comes last because it runs apply(), which needs the widgets made above.
    relabel(AppLocalizationsScope::languageAt(this));
}

bool FeedbackPreview::reduce() const
{
    return _reduceSwitch || MotionSettings::current().disableAnimations();
}

// From failure, a retry first goes to loading, which hides the note and the retry button, and then
// to success when the timer fires.
void FeedbackPreview::_play(LabFeedbackPhase target)
{
    _phase = LabFeedbackPhase::loading;
    _timer.start(this, [this, target] {
        _phase = target;
        apply();
    });
    apply();
}

void FeedbackPreview::_reset()
{
    // Stops a pending play; otherwise its callback would replace ready with the requested ending
    // after the reset.
    _timer.cancel();
    _phase = LabFeedbackPhase::ready;
    apply();
}

void FeedbackPreview::apply()
{
    const bool reduced = reduce();
    const bool platformReduces = MotionSettings::current().disableAnimations();
    // The toggle shows the effective value. With the lab switch off but the platform reducing
    // motion, it is on with a check mark and disabled, since pressing it could not change the
    // result; once the platform stops, it falls back to _reduceSwitch.
    _reduced->setOn(reduced);
    _reducedIcon->setGlyph(reduced ? LucideGlyph::check : LucideGlyph::minus);
    _reduced->setEnabled(!platformReduces);
    _specimenMark->set(_phase, reduced);
    _statusMark->set(_phase, reduced);
    const Language language = AppLocalizationsScope::languageAt(this);
    _status->setText(LabTexts::status(_phase, language));
    // The colour depends on _phase through the style callback, so a repaint is asked for besides
    // the new text.
    _status->update();
    const bool failed = _phase == LabFeedbackPhase::failure;
    _failureNote->setVisible(failed);
    _retry->setVisible(failed);
    // Announces once per phase: toggling reduced motion within a phase stays silent. _announced is
    // empty on the first run, so the ready status is announced too.
    if (_announced != _phase) {
        _announced = _phase;
        _statusRow->announce(_status->text());
    }
}

void FeedbackPreview::relabel(Language language)
{
    if (language == _language)
        return;
    _language = language;
    _intro->setText(LabTexts::feedbackIntro(language));
    relabelAction(*_success, LabTexts::playSuccess(language));
    relabelAction(*_failure, LabTexts::playError(language));
    relabelAction(*_resetButton, LabTexts::reset(language));
    _reduced->setText(LabTexts::reducedMotion(language));
    _specimenLabel->setText(LabTexts::specimenLabel(language));
    _refreshLabel->setText(LabTexts::refreshLabel(language));
    _failureNote->setText(LabTexts::failureNote(language));
    relabelAction(*_retry, LabTexts::retry(language));
    // Clearing this makes apply() announce the current phase again in the new language.
    _announced.reset();
    apply();
}

} // namespace qb
