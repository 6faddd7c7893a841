/*
 * Guards a composer against a second send while one is under way. The guard is a direct child of
 * the controller, so callers that reach the same controller find the same one.
 */
#include "features/composer/screens/composer_sending.h"

#include "features/composer/scope/composer_scope.h"

#include <QPointer>

namespace qb {

namespace {

QCoro::Task<SubmitOutcome> nothing()
{
    co_return SubmitOutcome{};
}

} // namespace

ComposerSending& ComposerSending::of(ComposerStateController& controller)
{
    if (auto* found = controller.findChild<ComposerSending*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new ComposerSending(&controller);
}

QCoro::Task<SubmitOutcome> ComposerSending::submit(ComposerScope& scope)
{
    if (_busy)
        return nothing();
    // Set before the scope is asked to submit, so a press arriving from then on gets the empty
    // outcome.
    setBusy(true);
    return _await(this, scope.submit());
}

QCoro::Task<SubmitOutcome> ComposerSending::_await(QPointer<ComposerSending> self, QCoro::Task<SubmitOutcome> sent)
{
    SubmitOutcome outcome = co_await std::move(sent);
    // A letter that went leaves the composer busy while its sheets close: a press there sends nothing.
    if (self && !outcome.result)
        self->setBusy(false);
    // The outcome is returned even if the guard was destroyed during the wait.
    co_return outcome;
}

void ComposerSending::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    Q_EMIT busyChanged();
}

} // namespace qb
