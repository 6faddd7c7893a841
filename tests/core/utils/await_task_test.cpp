#include "core/utils/async/shared_result.h"
#include "support/await_task.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

QCoro::Task<> waitVoid(std::shared_ptr<SharedResult<int>> pending)
{
    co_await pending->wait();
}

// A task that ends after awaitTask gave up on it (guard 0: one turn of the loop) resumes the abandoned
// collector, which must write into state that still exists, not into the returned call's stack frame.
TEST(AwaitTask, ATaskEndingAfterItsGuardTouchesNothingOfTheCallThatGaveUp)
{
    auto pending = SharedResult<int>::create();
    EXPECT_THROW(awaitTask(pending->wait(), 0), std::runtime_error);
    EXPECT_THROW(awaitTask(waitVoid(pending), 0), std::runtime_error);
    pending->resolve(7);
    EXPECT_EQ(awaitTask(pending->wait()), 7);
}

} // namespace
} // namespace qb
