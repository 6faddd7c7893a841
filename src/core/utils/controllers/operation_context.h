#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <memory>

namespace qb {

class ControllerBase;

// The operation whose code is running: its controller, its name ("refresh", "load mail") and its
// metadata (logged with the operation's start, so it never carries personal data). OpTask keeps it
// current around every resumption, so code the operation runs (another controller's setState,
// spawnDetached) sees it; outside operations there is none.
struct OperationContext {
    QPointer<ControllerBase> controller;
    QString name;
    QVariantMap metadata;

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
// current (so its label names the operation). Nothing happens once the controller is disposed or gone.
void reportOperationError(const std::shared_ptr<const OperationContext>& context, const std::exception_ptr& error);

} // namespace qb
