#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/controllers/on_error.h"
#include "core/utils/controllers/op_task.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace qb {

// A controller: a QObject without a Qt parent, made only by makeController, that runs its named
// operations one at a time through its own queue. The queue runner holds the controller while
// operations are pending, so a disposed controller lives until its queue drains.
class ControllerBase : public QObject, public std::enable_shared_from_this<ControllerBase> {
    Q_OBJECT
public:
    ~ControllerBase() override;

    // The type name ("MailStateController") unless a controller names itself; demangled once.
    virtual QString displayName() const;
    bool isDisposed() const { return _disposed; }
    // Marks the controller disposed (once), tells the observer and disconnects every receiver of its
    // signals. It cancels nothing: queued operations still get their turn and skip their bodies. A
    // controller with last work to do (a final save) overrides it and calls this one after.
    virtual void dispose();

Q_SIGNALS:
    // At every state replacement, equal or not, and never once disposed.
    void stateChanged();

protected:
    ControllerBase();

    using Body = std::function<OpTask<>()>;
    using OnDone = std::function<void()>;

    // Enqueues at once; the Task completes when the operation has finished and never fails. A failing
    // body is reported to the observer, then handed to `onError` (awaited when it is asynchronous);
    // `onDone` runs last in every case.
    // Once the controller is disposed, `onError` no longer runs and only faults are reported (see
    // reportOperationError).
    [[nodiscard]] QCoro::Task<> run(QString name, Body body, OnError onError = {}, OnDone onDone = {});
    // As run, and the awaiting caller then fails with the body's error. An operation skipped because
    // the controller was disposed fails with OperationCancelled; a body that fails after disposal
    // hands its error to the caller (`onError` does not hear of it).
    [[nodiscard]] QCoro::Task<> rethrowing(QString name, Body body, OnError onError = {});
    // As run, giving the body's value; none when the body failed or was skipped.
    template <class T>
    [[nodiscard]] QCoro::Task<std::optional<T>> outcome(QString name, std::function<OpTask<T>()> body,
                                                        OnError onError = {});

    // For StateController: tells the observer of a state replacement.
    void reportStateChange(const std::type_info& stateType) const;

private:
    struct Settled {
        bool skipped = false;
        std::exception_ptr error; // what the body (or the observer's start callback) threw
    };
    struct Pending {
        QString name;
        Body body;
        OnError onError;
        OnDone onDone;
        std::shared_ptr<SharedResult<Settled>> settled;
    };

    [[nodiscard]] QCoro::Task<Settled> _enqueue(QString name, Body body, OnError onError, OnDone onDone);
    [[nodiscard]] static QCoro::Task<> _drain(std::shared_ptr<ControllerBase> self);
    [[nodiscard]] OpTask<Settled> _perform(Body body, OnError onError, OnDone onDone);
    static void _finish(const std::shared_ptr<const OperationContext>& context, const OnDone& onDone);

    template <class T>
    static OpTask<> _keepResult(std::function<OpTask<T>()> body, std::shared_ptr<std::optional<T>> slot)
    {
        T value = co_await body();
        slot->emplace(std::move(value));
    }

    std::deque<Pending> _queue;
    bool _draining = false;
    bool _disposed = false;
    mutable QString _typeName;
};

template <class T>
QCoro::Task<std::optional<T>> ControllerBase::outcome(QString name, std::function<OpTask<T>()> body, OnError onError)
{
    auto slot = std::make_shared<std::optional<T>>();
    Body keeping = [body = std::move(body), slot] { return _keepResult<T>(body, slot); };
    co_await _enqueue(std::move(name), std::move(keeping), std::move(onError), {});
    co_return std::move(*slot);
}

} // namespace qb
