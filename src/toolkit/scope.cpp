#include "toolkit/scope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QVarLengthArray>

namespace qb {

namespace {

// The scopes on each host, in the order they were made. Never destroyed: widgets left at exit still
// unregister from it.
QHash<const QWidget*, QVarLengthArray<Scope*, 2>>& hostedScopes()
{
    static auto* hosted = new QHash<const QWidget*, QVarLengthArray<Scope*, 2>>;
    return *hosted;
}

// The overlay entries whose lookups go on at an opener, both ways round; an entry leaves them when it
// goes, and passes to the opener's parent when the opener goes. Never destroyed, like the table above.
struct Openers {
    struct Link {
        QPointer<QWidget> opener;
        QMetaObject::Connection entryGone;
        QMetaObject::Connection openerGone;
    };
    QHash<const QWidget*, Link> of;
    QHash<const QWidget*, QList<QWidget*>> opened;

    void forget(QWidget* entry)
    {
        const auto it = of.find(entry);
        if (it == of.end())
            return;
        QObject::disconnect(it->entryGone);
        QObject::disconnect(it->openerGone);
        for (auto opener = opened.begin(); opener != opened.end(); ++opener) {
            if (opener->removeOne(entry)) {
                if (opener->isEmpty())
                    opened.erase(opener);
                break;
            }
        }
        of.erase(it);
    }
};

Openers& openers()
{
    static auto* all = new Openers;
    return *all;
}

} // namespace

// Every link by owner, and one application event filter that hears each widget's Polish and
// ParentChange: the only place a move reaches the links below the moved widget. The table outlives the
// filter, so links left at exit still unregister.
class ScopeLinkRegistry : public QObject {
public:
    static void add(ScopeLinkBase* link)
    {
        static QPointer<ScopeLinkRegistry> filter;
        if (!filter) {
            filter = new ScopeLinkRegistry(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(filter);
        }
        links()[link->owner()].append(link);
    }

    static void remove(ScopeLinkBase* link)
    {
        away().remove(link);
        auto& all = links();
        const auto it = all.find(link->owner());
        if (it == all.end())
            return;
        it->removeOne(link);
        if (it->isEmpty())
            all.erase(it);
    }

    // The scopes above the links in `host`'s subtree (the host's own included) may be other ones now.
    static void tellSubtree(QWidget* host)
    {
        if (links().isEmpty())
            return;
        QList<QWidget*> owners;
        collectOwners(host, owners);
        for (QWidget* owner : std::as_const(owners))
            tell(owner);
    }

    // `link` is to hear at the end of this turn whether its owner is still out from under every scope.
    static void leaveForNow(ScopeLinkBase* link)
    {
        QSet<ScopeLinkBase*>& left = away();
        if (left.isEmpty())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &ScopeLinkRegistry::endTurn, Qt::QueuedConnection);
        left.insert(link);
    }

    // The scopes whose aspect links are applying now, innermost last.
    static QVarLengthArray<const QObject*, 8>& applying()
    {
        static auto* now = new QVarLengthArray<const QObject*, 8>;
        return *now;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::ParentChange) && watched->isWidgetType() && !links().isEmpty()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (type == QEvent::Polish)
                tell(widget);
            else
                tellSubtree(widget);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using Owners = QHash<const QWidget*, QVarLengthArray<ScopeLinkBase*, 4>>;

    using QObject::QObject;

    static Owners& links()
    {
        static auto* all = new Owners;
        return *all;
    }

    // The links whose owners went out from under every scope in this turn; never destroyed, like the
    // table above.
    static QSet<ScopeLinkBase*>& away()
    {
        static auto* left = new QSet<ScopeLinkBase*>;
        return *left;
    }

    // A link may drop itself or others as it forgets: each is taken out before it is told.
    static void endTurn()
    {
        QSet<ScopeLinkBase*>& left = away();
        while (!left.isEmpty()) {
            ScopeLinkBase* link = *left.cbegin();
            left.erase(left.cbegin());
            link->forgetScopeLeft();
        }
    }

    static void collectOwners(QWidget* widget, QList<QWidget*>& owners)
    {
        if (links().contains(widget))
            owners.append(widget);
        // A widget deleting its children has already cleared the entries of those it deleted.
        for (QObject* child : widget->children()) {
            if (child && child->isWidgetType())
                collectOwners(static_cast<QWidget*>(child), owners);
        }
        // The overlay entries it opened look up through it too.
        if (const auto it = openers().opened.constFind(widget); it != openers().opened.constEnd()) {
            const QList<QWidget*> entries = *it;
            for (QWidget* entry : entries)
                collectOwners(entry, owners);
        }
    }

    // A link may drop itself or others while it calls back: each is checked again before it is told.
    static void tell(QWidget* owner)
    {
        const Owners& all = links();
        const auto it = all.constFind(owner);
        if (it == all.constEnd())
            return;
        const QVarLengthArray<ScopeLinkBase*, 4> told = *it;
        for (ScopeLinkBase* link : told) {
            const auto current = all.constFind(owner);
            if (current != all.constEnd() && current->contains(link))
                link->placed();
        }
    }
};

Scope::Scope(QWidget* host, const char* scopeName) : QObject(host), _host(host), _name(scopeName)
{
    hostedScopes()[host].append(this);
    // Until the subclass is built the scope is not yet of its type, nor ready to be read.
    QMetaObject::invokeMethod(this, &Scope::announce, Qt::QueuedConnection);
}

Scope::~Scope()
{
    auto& hosted = hostedScopes();
    const auto it = hosted.find(_host);
    it->removeOne(this);
    if (it->isEmpty())
        hosted.erase(it);
    // A host deleting its children has cleared this scope's entry already: the links below go with it.
    if (_host->children().contains(this))
        ScopeLinkRegistry::tellSubtree(_host);
}

void Scope::announce()
{
    ScopeLinkRegistry::tellSubtree(_host);
}

Scope* Scope::nearest(const QWidget* from, const QMetaObject& type, ScopeReach reach)
{
    const auto& hosted = hostedScopes();
    for (const QWidget* widget = from; widget; widget = lookupParent(widget, reach)) {
        const auto it = hosted.constFind(widget);
        if (it == hosted.constEnd())
            continue;
        for (Scope* scope : *it) {
            if (type.cast(scope))
                return scope;
        }
    }
    return nullptr;
}

QWidget* Scope::lookupParent(const QWidget* widget, ScopeReach reach)
{
    if (reach == ScopeReach::opener && !openers().of.isEmpty()) {
        const auto it = openers().of.constFind(widget);
        if (it != openers().of.constEnd() && it->opener)
            return it->opener;
    }
    return widget->parentWidget();
}

void Scope::setOpener(QWidget* entry, QWidget* opener)
{
    Openers& all = openers();
    all.forget(entry);
    for (const QWidget* widget = opener; widget; widget = lookupParent(widget, ScopeReach::opener)) {
        if (widget == entry)
            return;
    }
    if (!opener)
        return;
    Openers::Link& link = all.of[entry];
    link.opener = opener;
    link.entryGone = QObject::connect(entry, &QObject::destroyed, [entry] { openers().forget(entry); });
    // Bound to the entry as well: once it is gone this never runs. What the opener saw is published above
    // it too (its page, the app's root), so the lookups go on at its parent; one that goes as well is no
    // longer held, and they fall back to the entry's parents.
    link.openerGone = QObject::connect(opener, &QObject::destroyed, entry, [entry](QObject* gone) {
        QObject* parent = gone->parent();
        setOpener(entry, parent && parent->isWidgetType() ? static_cast<QWidget*>(parent) : nullptr);
    });
    all.opened[opener].append(entry);
}

ScopeLinkBase::ScopeLinkBase(QWidget* owner) : _owner(owner)
{
    ScopeLinkRegistry::add(this);
}

ScopeLinkBase::~ScopeLinkBase()
{
    ScopeLinkRegistry::remove(this);
}

void ScopeLinkBase::leftScopeForNow() const
{
    ScopeLinkRegistry::leaveForNow(const_cast<ScopeLinkBase*>(this));
}

ScopeLinkBase::Applying::Applying(const QObject* scope)
{
    ScopeLinkRegistry::applying().append(scope);
}

ScopeLinkBase::Applying::~Applying()
{
    ScopeLinkRegistry::applying().removeLast();
}

bool ScopeLinkBase::isApplying(const QObject* scope)
{
    return ScopeLinkRegistry::applying().contains(scope);
}

} // namespace qb
