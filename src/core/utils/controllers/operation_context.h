#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <memory>

namespace qb {

class ControllerBase;

// The operation whose code is running: its controller (and that controller's display name, kept for
// errors that arrive once it is gone), its name ("refresh", "load mail") and its metadata (logged with
// the operation's start, so it never carries personal data). OpTask keeps it current around every
// resumption, so code the operation runs (another controller's setState, spawnDetached) sees it;
// outside operations there is none.
struct OperationContext {
    QPointer<ControllerBase> controller;
    QString controllerName;
    QString name;
    QVariantMap metadata;

    // "<controller name>.<operation name>"
    QString label() const;

    static std::shared_ptr<const OperationContext> current();
    // Makes `context` current and hands back the one it replaces (the coroutine machinery's switch).
    static std::shared_ptr<const OperationContext> exchange(std::shared_ptr<const OperationContext> context) noexcept;

    // Keeps a context current for a scope of synchronous code.
    class Installed {
    public:
        explicit Installed(std::shared_ptr<const OperationContext> context);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        std::shared_ptr<const OperationContext> _previous;
    };
};

// An error raised inside the operation, told to the observer's error callback with the context
// current (so its label names the operation). Once the controller is disposed or gone nobody handles
// its errors: an AppException ends here, and anything else, a fault, is reported to the crash reporter
// (not fatal) under "Controller | <label>" so it never vanishes.
void reportOperationError(const std::shared_ptr<const OperationContext>& context, const std::exception_ptr& error);

} // namespace qb
