#pragma once

#include "core/data/sources/local/network_cache.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/mock/mock_stack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qb {

// Runs the event loop (and whatever virtual time has due) until `done` holds; a real-time guard fails
// the test instead of hanging it.
inline void runUntil(FakeTime& time, const std::function<bool()>& done)
{
    const QDeadlineTimer guard(10'000);
    while (!done() && !guard.hasExpired()) {
        time.flush();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_TRUE(done()) << "the condition did not come true within the guard time";
}

// The mock stack over the lived world. What a test made over it goes first (`release`), once the requests
// under way have ended.
class LivedStack : public MockStack {
protected:
    void SetUp() override
    {
        MockStack::SetUp();
        useScenario(MockScenario::lived);
    }
    void TearDown() override
    {
        drainStore();
        release();
        MockStack::TearDown();
    }
    virtual void release() = 0;
};

} // namespace qb
