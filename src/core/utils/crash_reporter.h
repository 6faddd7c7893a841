#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace qb {

// Where every unexpected error ends up: always one error line in the log. Forwarding to a crash
// service is a process-wide switch that stays off in this build.
class CrashReporter {
public:
    CrashReporter() = delete;

    static void report(const std::exception_ptr& error, const std::optional<QString>& context = std::nullopt,
                       bool fatal = false);
    static void breadcrumb(const QString& message);
    static void identify(const std::optional<QString>& userId);

    static bool forwardingEnabled() { return false; }
};

} // namespace qb
