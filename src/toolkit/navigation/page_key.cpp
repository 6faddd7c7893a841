#include "toolkit/navigation/page_key.h"

#include <QSet>

namespace qb {
namespace {

struct KeyCounter {
    quint32 next = 0;
    QSet<quint32> live;
};

KeyCounter& keyCounter()
{
    static KeyCounter counter;
    return counter;
}

} // namespace

std::shared_ptr<const PageKey> PageKey::claim(const QString& name)
{
    auto& counter = keyCounter();
    // With 2^20 numbers and pages counted in dozens, a free one is always near.
    quint32 number = counter.next;
    while (counter.live.contains(number))
        number = (number + 1) % kRange;
    counter.next = (number + 1) % kRange;
    counter.live.insert(number);
    const QString text = name + u'#' + QStringLiteral("%1").arg(number, 5, 16, QLatin1Char('0'));
    return std::shared_ptr<const PageKey>(new PageKey(text, number));
}

void PageKey::setNext(quint32 next)
{
    keyCounter().next = next % kRange;
}

PageKey::~PageKey()
{
    keyCounter().live.remove(_number);
}

} // namespace qb
