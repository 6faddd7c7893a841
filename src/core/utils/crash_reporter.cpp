#include "core/utils/crash_reporter.h"

#include "core/utils/errors/describe.h"
#include "core/utils/logging/log.h"

namespace qb {

void CrashReporter::report(const std::exception_ptr& error, const std::optional<QString>& context, bool fatal)
{
    const QString text = describe(error);
    Log::error(context ? *context + QStringLiteral(" | ") + text : text,
               fatal ? QVariantMap{{QStringLiteral("fatal"), true}} : QVariantMap{});
}

void CrashReporter::breadcrumb(const QString&)
{
    // Nothing to do while forwarding is off.
}

void CrashReporter::identify(const std::optional<QString>&)
{
}

} // namespace qb
