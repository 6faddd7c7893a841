#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace qb {

// Runs the event loop, without moving fake time, until `done` holds: what answers through the loop (the
// SQLite worker, the image decoders' pool) needs the loop, not time. After `guard` of real time it is a
// test failure, not a hang.
inline void waitUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = std::chrono::seconds(10))
{
    bool expired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&expired] { expired = true; });
    timer.start(guard);
    while (!done() && !expired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(done()) << "still waiting";
}

} // namespace qb
