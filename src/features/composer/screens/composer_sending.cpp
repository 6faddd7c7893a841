#include "features/composer/screens/composer_sending.h"

#include "features/composer/scope/composer_scope.h"

#include <QPointer>

namespace qb {

namespace {

QCoro::Task<std::optional<SendResult>> nothing()
{
    co_return std::nullopt;
}

} // namespace

ComposerSending& ComposerSending::of(ComposerStateController& controller)
{
    if (auto* found = controller.findChild<ComposerSending*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new ComposerSending(&controller);
}

QCoro::Task<std::optional<SendResult>> ComposerSending::submit(ComposerScope& scope)
{
    if (_busy)
        return nothing();
    setBusy(true);
    return _await(this, scope.submit());
}

QCoro::Task<std::optional<SendResult>> ComposerSending::_await(QPointer<ComposerSending> self,
                                                               QCoro::Task<std::optional<SendResult>> sent)
{
    std::optional<SendResult> result = co_await std::move(sent);
    if (self)
        self->setBusy(false);
    co_return result;
}

void ComposerSending::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    Q_EMIT busyChanged();
}

} // namespace qb
