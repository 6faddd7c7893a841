#include "toolkit/ticker.h"

namespace qb {

Ticker::Ticker(QObject* parent) : QAbstractAnimation(parent)
{
}

void Ticker::updateCurrentTime(int ms)
{
    Q_EMIT tick(std::chrono::milliseconds(ms));
}

} // namespace qb
