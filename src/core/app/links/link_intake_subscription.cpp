/*
 * Reports an exception that leaves the reading coroutine; as nothing is rethrown, the coroutine
 * still reaches its final suspend point.
 */
#include "core/app/links/link_intake_subscription.h"

#include "core/utils/crash_reporter.h"

namespace qb {

void LinkIntakeSubscription::promise_type::unhandled_exception() const noexcept
{
    CrashReporter::report(std::current_exception(), QStringLiteral("[LinkIntake] link stream"), true);
}

} // namespace qb
