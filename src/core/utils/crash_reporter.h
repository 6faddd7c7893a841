#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <optional>

class QEvent;
class QObject;

namespace qb {

class CrashService;

// Where every unexpected error ends up: always one error line in the log. Forwarding to a crash
// service is a process-wide switch that is off at start; nothing in the application turns it on.
class CrashReporter {
public:
    CrashReporter() = delete;

    // Once at start: a terminate handler that writes a fatal line before the process ends.
    static void install();

    // One error-level line: "<context> | <error>", or the error's own text without a context. When
    // forwarding, the reduced error also goes to the service, unawaited.
    static void report(const std::exception_ptr& error, const std::optional<QString>& context = std::nullopt,
                       bool fatal = false);
    static void breadcrumb(const QString& message);
    [[nodiscard]] static QCoro::Task<> identify(std::optional<QString> userId);

    // The hook the application's QApplication::notify hands an escaped exception to: reported with the
    // event type and the receiver's class as context, not fatal.
    static void reportEventError(const std::exception_ptr& error, const QEvent& event, const QObject& receiver);

    // The forwarding switch: on while a service is set, off with null.
    static void setForwarding(CrashService* service);
    static bool forwardingEnabled();
};

} // namespace qb
