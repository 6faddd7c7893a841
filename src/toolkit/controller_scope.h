#pragma once

#include "core/utils/async/spawn_detached.h"
#include "core/utils/controllers/make_controller.h"
#include "toolkit/scope.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qb {

// The signals of every controller scope; a template cannot declare them itself.
class ControllerScopeBase : public Scope {
    Q_OBJECT
public:
    using Scope::Scope;

Q_SIGNALS:
    // The published state differs by value from the one published before.
    void stateChanged();
    // Another controller object is published.
    void controllerChanged();
};

// The base of a feature scope `Self` over a state controller C: it publishes the controller and its
// state to the views below, each as its own aspect. An owning scope makes its controller and disposes
// of it when the scope goes; a borrowing one leaves the controller to its owner.
template <class Self, class C> class ControllerScope : public ControllerScopeBase {
public:
    using State = std::decay_t<decltype(std::declval<const C&>().state())>;

    ~ControllerScope() override { release(); }

    C& controller() const { return *_controller; }
    const State& state() const { return _state; }

    // Publishes another controller, borrowed; the same object changes nothing. An owned one is
    // disposed of.
    void setController(std::shared_ptr<C> controller)
    {
        if (controller == _controller)
            return;
        release();
        adopt(std::move(controller), false);
        Q_EMIT controllerChanged();
        publishState();
    }

    // Of the nearest scope; each throws ScopeError naming the scope without one.
    static Self& scopeControllerOf(const QWidget* from) { return scopeOf<Self>(from); }
    static C& controllerOf(const QWidget* from) { return scopeControllerOf(from).controller(); }
    static const State& stateOf(const QWidget* from) { return scopeControllerOf(from).state(); }

protected:
    // Makes the controller from `args` and owns it.
    template <class... Args>
    ControllerScope(QWidget* host, std::in_place_t, Args&&... args)
        : ControllerScope(host, makeController<C>(std::forward<Args>(args)...), true)
    {
    }
    // Borrows a controller that lives on after the scope.
    ControllerScope(QWidget* host, std::shared_ptr<C> controller) : ControllerScope(host, std::move(controller), false)
    {
    }

    // Starts the controller's first operation, detached: its failures are the controller's to report.
    template <class Operation> void start(Operation operation)
    {
        spawnDetached(std::invoke(operation, *_controller), QString::fromLatin1(name()) + QStringLiteral(" scope"));
    }

private:
    ControllerScope(QWidget* host, std::shared_ptr<C> controller, bool owned)
        : ControllerScopeBase(host, Self::scopeName), _state(controller->state())
    {
        adopt(std::move(controller), owned);
    }

    void adopt(std::shared_ptr<C> controller, bool owned)
    {
        _controller = std::move(controller);
        _owned = owned;
        _connection = connect(_controller.get(), &ControllerBase::stateChanged, this, [this] { publishState(); });
    }

    void release()
    {
        disconnect(_connection);
        if (_owned)
            _controller->dispose();
    }

    void publishState()
    {
        if (_controller->state() == _state)
            return;
        _state = _controller->state();
        Q_EMIT stateChanged();
    }

    State _state;
    std::shared_ptr<C> _controller;
    bool _owned = false;
    QMetaObject::Connection _connection;
};

} // namespace qb
