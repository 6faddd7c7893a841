#pragma once

#include "support/wait_guard.h"

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace qb {

// Runs the event loop, without moving fake time, until `done` holds: what answers through the loop (the
// SQLite worker, the image decoders' pool) needs the loop, not time. Once the process has spent `work` of
// processor time on it, or nothing has happened for a while, it is a test failure, not a hang.
inline void waitUntil(const std::function<bool()>& done, std::chrono::milliseconds work = WaitGuard::defaultWork)
{
    WaitGuard guard(work);
    while (!done() && !guard.expired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(done()) << "still waiting";
}

} // namespace qb
