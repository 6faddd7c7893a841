#include "features/shell/stand_ins/feed_stand_in_scopes.h"

#include "core/utils/async/sleeper.h"

namespace qb {

FeedStandInScope::FeedStandInScope(QWidget* host, const char* scopeName) : Scope(host, scopeName)
{
}

void FeedStandInScope::setCount(int count)
{
    if (count == _count)
        return;
    _count = count;
    Q_EMIT stateChanged();
}

QCoro::Task<> FeedStandInScope::refresh()
{
    ++_started;
    return load(this);
}

QCoro::Task<> FeedStandInScope::load(QPointer<FeedStandInScope> self)
{
    co_await Sleeper::current().sleep(refreshTime);
    if (!self)
        co_return;
    ++self->_finished;
}

} // namespace qb
