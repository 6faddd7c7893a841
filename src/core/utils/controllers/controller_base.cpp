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
    return shortTypeName(typeid(*this));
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
    auto settled = SharedResult<Settled>::create();
    _queue.push_back({std::move(name), std::move(body), std::move(onError), std::move(onDone), settled});
    if (!_draining) {
        auto self = weak_from_this().lock();
        if (!self)
            throw std::logic_error("A controller is made by makeController and runs operations while it is held");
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
        if (self->_disposed) {
            self->_finishSkipped(next.onDone);
        } else {
            auto context = std::make_shared<const OperationContext>(OperationContext{self.get(), next.name, {}});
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
    if (failure && !_disposed) {
        reportOperationError(context, failure);
        if (onError) {
            try {
                onError(failure);
            } catch (...) {
                reportOperationError(context, std::current_exception());
            }
        }
    }
    if (onDone) {
        try {
            onDone();
        } catch (...) {
            reportOperationError(context, std::current_exception());
        }
    }
    co_return Settled{false, failure};
}

void ControllerBase::_finishSkipped(const OnDone& onDone)
{
    if (!onDone)
        return;
    try {
        onDone();
    } catch (...) {
        // Errors of a disposed controller's operations go nowhere, as its bodies' errors do.
    }
}

} // namespace qb
