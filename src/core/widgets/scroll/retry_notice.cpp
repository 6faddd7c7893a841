/*
 * Runs the refresh again from inside the failure toast and shows its progress there. _outcome
 * drives the loader, button, gap and title through setOutcome(): it starts as failure, empties
 * while a retry runs, then takes the result. Success is held briefly before the toast is
 * dismissed; failure brings Retry back.
 */
#include "core/widgets/scroll/retry_notice.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "core/widgets/scroll/awaited_refresh.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_text.h"

#include <QVBoxLayout>

namespace qb {

RetryNotice::RetryNotice(RefreshControlSlot::OnRefresh retry, std::function<void()> dismiss, Language language,
                         QWidget* parent)
    : QWidget(parent), _retry(std::move(retry)), _dismiss(std::move(dismiss)), _language(language),
      _loader(new WaveformLoader(20)),
      _button(new StateAction(WidgetTexts::retry(language), [this] { this->retry(); })),
      _gap(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* note = new KitText(WidgetTexts::refreshStillHere(language),
                             [](const KitTheme& theme) { return theme.toastStyle.description; });
    note->setWrapping(true);
    column->addWidget(note);
    // The layout owns the spacer from here on; _gap only lets setOutcome() resize it.
    column->addItem(_gap);
    column->addWidget(_button, 0, Qt::AlignLeading);
    setOutcome(_outcome);
}

RetryNotice::~RetryNotice() = default;

WaveformLoader* RetryNotice::loader() const
{
    return _loader;
}

QString RetryNotice::title() const
{
    return WidgetTexts::refreshTitle(_outcome, _language);
}

void RetryNotice::retry()
{
    // An empty outcome means a retry is already running, so a second call is dropped.
    if (!_outcome)
        return;
    setOutcome(std::nullopt);
    // Passes a copy of _retry, which stays usable for another attempt after a failure.
    spawnDetached(runRetry(this, _retry), QStringLiteral("refresh retry"));
}

void RetryNotice::setOutcome(std::optional<WaveformOutcome> outcome)
{
    _outcome = outcome;
    if (_loader)
        _loader->setOutcome(outcome);
    const bool failed = outcome == WaveformOutcome::failure;
    _gap->changeSize(0, failed ? 8 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _button->setVisible(failed);
    // Resizing a spacer does not tell its layout, which would otherwise keep the old gap.
    layout()->invalidate();
    Q_EMIT titleChanged(title());
}

// Static with a guarded pointer, because the notice can be destroyed during either wait; self is
// checked again after each one.
QCoro::Task<> RetryNotice::runRetry(QPointer<RetryNotice> self, RefreshControlSlot::OnRefresh retry)
{
    QCoro::Task<std::optional<QString>> run = refreshFailureOf(std::move(retry));
    const std::optional<QString> error = co_await run;
    if (error) {
        // Logged even if the notice has gone meanwhile.
        Log::warning(QStringLiteral("[RefreshFailure] Retry failed: ") + *error);
        if (self)
            self->setOutcome(WaveformOutcome::failure);
        co_return;
    }
    if (!self)
        co_return;
    self->setOutcome(WaveformOutcome::success);
    co_await Sleeper::current().sleep(WaveformResult::hold);
    if (self)
        self->_dismiss();
}

} // namespace qb
