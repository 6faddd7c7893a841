/*
 * Handles a failed soft assertion by throwing or by reporting it to CrashReporter, as one
 * process-wide switch decides.
 */
#include "core/utils/soft_assert.h"

#include "core/utils/crash_reporter.h"

#include <QString>
#include <stdexcept>

namespace qb {

namespace {

bool& loud()
{
#if defined(__SANITIZE_ADDRESS__)
    // Only the starting value: setSoftAssertsThrow can change it in either kind of build.
    static bool throws = true;
#else
    static bool throws = false;
#endif
    return throws;
}

} // namespace

void softAssertFailed(const QString& message, const QString& context)
{
    std::logic_error fault(message.toStdString());
    if (loud())
        throw fault;
    CrashReporter::report(std::make_exception_ptr(fault), context, false);
}

void setSoftAssertsThrow(bool throws)
{
    loud() = throws;
}

} // namespace qb
