#pragma once

#include "toolkit/scope_error.h"
#include "toolkit/view_subscription.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

namespace qb {

// Where a lookup goes once it leaves an overlay entry (a sheet, popover, menu or dialog). What a page
// publishes (state, services, texts) reaches on from the widget that opened the entry, so the entry sees
// what its opener sees; what describes a place in the window (padding, content area, scrolling, morph
// surfaces) is not the opener's to give and is found up the entry's own parents, at the frame.
enum class ScopeReach { opener, frame };

// What a view publishes to its descendants: a QObject child of its host widget, found from any widget
// below by walking parentWidget() upwards (the widget itself first), and from an overlay entry on to its
// opener. Each concrete scope names itself for the lookup error through `static constexpr const char*
// scopeName`, and may say `static constexpr ScopeReach reach = ScopeReach::frame`. A scope stays on the
// host it was made on: the host records it, so a lookup costs one check per ancestor whatever the siblings.
// The links below the host hear of a scope once it is whole (at the end of the turn that made it) and
// as it goes, so a view never meets a scope that is no longer there.
class Scope : public QObject {
    Q_OBJECT
public:
    static constexpr ScopeReach reach = ScopeReach::opener;

    Scope(QWidget* host, const char* scopeName);
    ~Scope() override;

    QWidget* host() const { return _host; }
    const char* name() const { return _name; }

    // The nearest scope of `type` (or a subclass of it) at `from` or above it, or none.
    static Scope* nearest(const QWidget* from, const QMetaObject& type, ScopeReach reach = ScopeReach::opener);
    // Lookups of opener reach that leave `entry` go on at `opener`, and at its parent once it goes; none
    // leaves them to the entry's parents. An opener inside the entry's own lookup path is refused.
    static void setOpener(QWidget* entry, QWidget* opener);
    // Where a lookup of `reach` goes after `widget`: its opener or its parent.
    static QWidget* lookupParent(const QWidget* widget, ScopeReach reach);

private:
    void announce();

    QWidget* _host;
    const char* _name;
};

template <class S> S* maybeScopeOf(const QWidget* from)
{
    static_assert(std::is_base_of_v<Scope, S>);
    return static_cast<S*>(Scope::nearest(from, S::staticMetaObject, S::reach));
}

template <class S> S& scopeOf(const QWidget* from)
{
    if (S* scope = maybeScopeOf<S>(from))
        return *scope;
    throwScopeError(from, QString::fromLatin1(S::scopeName));
}

// Whatever depends on where its owner sits in the widget tree. It is told when the owner is polished
// and after the owner or any ancestor of it moves to another parent (Qt tells only the widget that
// moved), owners nearer the moved widget first. All links of one owner share one entry; none of them
// installs an event filter. A link lives no longer than its owner (a member of it or of its children).
class ScopeLinkBase {
public:
    ScopeLinkBase(const ScopeLinkBase&) = delete;
    ScopeLinkBase& operator=(const ScopeLinkBase&) = delete;

    QWidget* owner() const { return _owner; }

protected:
    explicit ScopeLinkBase(QWidget* owner);
    virtual ~ScopeLinkBase();

    // The scopes above the owner may be other ones now.
    virtual void placed() = 0;
    // The owner went out from under every scope: forgetScopeLeft() follows at the end of this turn of the
    // event loop, unless the link goes first.
    void leftScopeForNow() const;
    // The turn in which the owner went out from under every scope has ended with it still out.
    virtual void forgetScopeLeft() {}

    // While one lives, a link is calling back for an aspect of `scope`: a view moved meanwhile may not have
    // heard yet of the change being told.
    class Applying {
    public:
        explicit Applying(const QObject* scope);
        ~Applying();
        Applying(const Applying&) = delete;
        Applying& operator=(const Applying&) = delete;
    };
    static bool isApplying(const QObject* scope);

private:
    friend class ScopeLinkRegistry;

    QWidget* _owner;
};

// A view's handle on the nearest scope of type S and one of its aspect signals. When it finds a scope
// other than the one it holds, it reconnects and calls `onChange` at once; the aspect signal calls it
// too. A state aspect (the scope's `stateChanged`) calls it at most once per turn of the event loop, at
// the end of it, so a controller that goes loading then success in one turn is applied once. So the
// first call comes when the link first finds a scope, whichever asks first: get(), the owner's polish
// or a nearer scope being made. Views apply what they read from the scope in `onChange` and nowhere
// else. Moving out from under every scope calls nothing; get() then gives none. A view handed on through
// none within one turn (taken out of one container and put in another) that finds the scope it left has
// nothing to apply, unless the aspect spoke meanwhile, a call it asked for is still to come, or the scope
// is in the middle of telling its links of a change (the move is part of that change, and the view may
// not have heard it yet): it is called only when what it resolves to has changed. One still out when the
// turn ends starts afresh.
template <class S> class ScopeLink : public ScopeLinkBase {
public:
    ScopeLink(QWidget* owner, void (S::*aspect)(), std::function<void(S&)> onChange)
        : ScopeLinkBase(owner), _aspect(aspect), _onChange(std::move(onChange))
    {
        if (isStateAspect(aspect))
            _coalesced = std::make_unique<ViewSubscription>([this] { callBack(); });
    }
    ~ScopeLink() override { QObject::disconnect(_connection); }

    // The scope the link holds; without one it looks again (and may call back before returning).
    S* get() const
    {
        if (!held())
            resolve();
        return held();
    }

private:
    static bool isStateAspect(void (S::*aspect)())
    {
        if constexpr (requires { &S::stateChanged; })
            return aspect == &S::stateChanged;
        else
            return false;
    }

    void placed() override { resolve(); }

    void forgetScopeLeft() override
    {
        if (!_away)
            return;
        _away = false;
        QObject::disconnect(_connection);
        _scope = nullptr;
        _alive = nullptr;
    }

    // The scope is kept as it was found: one that goes tells the link from its destructor, when it is
    // no longer of type S.
    S* held() const { return _alive && !_away ? _scope : nullptr; }

    // While the owner is out from under every scope the aspect only marks what it would have applied.
    void callBack() const
    {
        if (S* scope = held()) {
            const Applying applying(scope);
            _onChange(*scope);
        } else {
            _missed = true;
        }
    }

    // Back under the scope it left, the owner still shows what that scope holds.
    bool showsCurrent(const S* found) const
    {
        return _away && _alive == found && !_missed && !(_coalesced && _coalesced->isScheduled()) && !isApplying(found);
    }

    void resolve() const
    {
        S* found = maybeScopeOf<S>(owner());
        if (found == held())
            return;
        if (!found) {
            // Kept, and still heard, for the rest of the turn.
            _away = true;
            _missed = false;
            leftScopeForNow();
            return;
        }
        const bool current = showsCurrent(found);
        _away = false;
        if (current)
            return;
        _missed = false;
        QObject::disconnect(_connection);
        _scope = found;
        _alive = found;
        if (_coalesced) {
            // The call below shows the latest state: what the old scope asked for is done with.
            _coalesced->cancel();
            _connection = QObject::connect(found, _aspect, _coalesced.get(), &ViewSubscription::schedule);
        } else {
            _connection = QObject::connect(found, _aspect, owner(), [this] { callBack(); });
        }
        _onChange(*found);
    }

    void (S::*_aspect)();
    std::function<void(S&)> _onChange;
    std::unique_ptr<ViewSubscription> _coalesced;
    mutable S* _scope = nullptr;
    mutable QPointer<QObject> _alive;
    mutable QMetaObject::Connection _connection;
    // Out from under every scope since earlier in this turn, holding the scope it left.
    mutable bool _away = false;
    // The aspect spoke while away.
    mutable bool _missed = false;
};

} // namespace qb
