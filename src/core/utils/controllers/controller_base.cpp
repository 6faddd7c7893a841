#include "core/utils/controllers/controller_base.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/controller_observer.h"
#include "core/utils/controllers/operation_cancelled.h"
#include "core/utils/controllers/type_name.h"

#include <stdexcept>

namespace qb {

ControllerBase::ControllerBase() = default;

ControllerBase::~ControllerBase() = default;

QString ControllerBase::displayName() const
{
    // Asked for on every logged event; the type cannot change once the object is made.
    if (_typeName.isNull())
        _typeName = shortTypeName(typeid(*this));
    return _typeName;
}

void ControllerBase::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    ControllerObserver::disposed(*this);
    disconnect();
}

void ControllerBase::reportStateChange(const std::type_info& stateType) const
{
    ControllerObserver::changed(*this, stateType);
}

QCoro::Task<> ControllerBase::run(QString name, Body body, OnError onError, OnDone onDone)
{
    co_await _enqueue(std::move(name), std::move(body), std::move(onError), std::move(onDone));
}

QCoro::Task<> ControllerBase::rethrowing(QString name, Body body, OnError onError)
{
    const QString controller = displayName();
    const QString operation = name;
    const Settled settled = co_await _enqueue(std::move(name), std::move(body), std::move(onError), {});
    if (settled.skipped)
        throw OperationCancelled(controller, operation);
    if (settled.error)
        std::rethrow_exception(settled.error);
}

QCoro::Task<ControllerBase::Settled> ControllerBase::_enqueue(QString name, Body body, OnError onError, OnDone onDone)
{
    // Refused before queueing, so the operation's callbacks and captures are not kept by a queue that
    // never drains.
    auto self = weak_from_this().lock();
    if (!self)
        throw std::logic_error("A controller is made by makeController and runs operations while it is held");
    auto settled = SharedResult<Settled>::create();
    _queue.push_back({std::move(name), std::move(body), std::move(onError), std::move(onDone), settled});
    if (!_draining) {
        _draining = true;
        spawnDetached(_drain(std::move(self)), displayName() + QStringLiteral(" queue"));
    }
    co_return co_await settled->wait();
}

QCoro::Task<> ControllerBase::_drain(std::shared_ptr<ControllerBase> self)
{
    while (!self->_queue.empty()) {
        Pending next = std::move(self->_queue.front());
        self->_queue.pop_front();
        Settled settled{true, {}};
        auto context = std::make_shared<const OperationContext>(
            OperationContext{self.get(), self->displayName(), std::move(next.name), {}});
        if (self->_disposed) {
            _finish(context, next.onDone);
        } else {
            OpTask<Settled> step = [&] {
                // The operation's frame takes the context that is current when it starts.
                OperationContext::Installed installed(context);
                return self->_perform(std::move(next.body), std::move(next.onError), std::move(next.onDone));
            }();
            Settled ran = co_await step;
            settled = std::move(ran);
        }
        // Waiters resume here, outside the operation's context, with its callbacks already run.
        next.settled->resolve(std::move(settled));
    }
    self->_draining = false;
}

OpTask<ControllerBase::Settled> ControllerBase::_perform(Body body, OnError onError, OnDone onDone)
{
    const auto context = OperationContext::current();
    std::exception_ptr failure;
    try {
        ControllerObserver::started(*context);
        co_await body();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        reportOperationError(context, failure);
        if (onError && !_disposed) {
            try {
                co_await onError(failure);
            } catch (...) {
                reportOperationError(context, std::current_exception());
            }
        }
    }
    _finish(context, onDone);
    co_return Settled{false, failure};
}

void ControllerBase::_finish(const std::shared_ptr<const OperationContext>& context, const OnDone& onDone)
{
    if (!onDone)
        return;
    try {
        onDone();
    } catch (...) {
        reportOperationError(context, std::current_exception());
    }
}

} // namespace qb
