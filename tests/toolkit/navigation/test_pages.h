#pragma once

#include "toolkit/navigation/adaptive_page.h"

#include <QCoreApplication>

namespace qb {

inline PagePtr testPage(const QString& name)
{
    return std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = name});
}

// Pages delete their widgets later; this is that "later".
inline void deletePendingWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace qb
