#pragma once

#include "toolkit/scope_error.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

namespace qb {

// What a view publishes to its descendants: a QObject child of its host widget, found from any widget
// below by walking parentWidget() upwards (the widget itself first). Each concrete scope names itself
// for the lookup error through `static constexpr const char* scopeName`.
class Scope : public QObject {
    Q_OBJECT
public:
    Scope(QWidget* host, const char* scopeName);

    QWidget* host() const;
    const char* name() const { return _name; }

private:
    const char* _name;
};

template <class S> S* maybeScopeOf(const QWidget* from)
{
    static_assert(std::is_base_of_v<Scope, S>);
    for (const QWidget* widget = from; widget; widget = widget->parentWidget()) {
        for (QObject* child : widget->children()) {
            if (auto* scope = qobject_cast<S*>(child))
                return scope;
        }
    }
    return nullptr;
}

template <class S> S& scopeOf(const QWidget* from)
{
    if (S* scope = maybeScopeOf<S>(from))
        return *scope;
    throwScopeError(from, QString::fromLatin1(S::scopeName));
}

// Watches the owner for the events after which its nearest scope may be another one.
class ScopeLinkWatcher : public QObject {
    Q_OBJECT
public:
    ScopeLinkWatcher(QWidget* owner, std::function<void()> onMoved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> _onMoved;
};

// A view's handle on the nearest scope of type S and one of its aspect signals. It resolves when the
// owner is polished or moves to another parent; when the scope found is another one it reconnects and
// calls `onChange`, which the aspect signal calls too. get() resolves without calling back, for a view
// that reads the scope while building itself.
template <class S> class ScopeLink {
public:
    ScopeLink(QWidget* owner, void (S::*aspect)(), std::function<void(S&)> onChange)
        : _owner(owner), _aspect(aspect), _onChange(std::move(onChange)),
          _watcher(std::make_unique<ScopeLinkWatcher>(owner, [this] { resolve(true); }))
    {
    }
    ScopeLink(const ScopeLink&) = delete;
    ScopeLink& operator=(const ScopeLink&) = delete;

    S* get() const
    {
        if (!_scope)
            resolve(false);
        return _scope.data();
    }

private:
    void resolve(bool notify) const
    {
        S* found = maybeScopeOf<S>(_owner);
        if (found == _scope.data())
            return;
        QObject::disconnect(_connection);
        _scope = found;
        if (!found)
            return;
        _connection = QObject::connect(found, _aspect, _watcher.get(), [this] {
            if (_scope)
                _onChange(*_scope);
        });
        if (notify)
            _onChange(*found);
    }

    QWidget* _owner;
    void (S::*_aspect)();
    std::function<void(S&)> _onChange;
    std::unique_ptr<ScopeLinkWatcher> _watcher;
    mutable QPointer<S> _scope;
    mutable QMetaObject::Connection _connection;
};

} // namespace qb
