#include "support/http/settle.h"

#include <QCoreApplication>
#include <QEvent>

namespace qb {

void settle(FakeTime& time)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 10'000 && time.pendingSleepers() > 0; ++i)
        time.advance(100ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace qb
