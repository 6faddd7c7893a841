#pragma once

#include "core/utils/notifiers/value_notifier.h"
#include "toolkit/navigation/adaptive_page.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace qb {

// A guard returns the list to accept for a proposal (the same list, a changed copy or a new one); an
// empty result means no list is acceptable.
using PageGuard = std::function<Pages(Pages)>;
using PagesNotifier = ValueNotifier<PageList>;

// The logic of a navigator whose history is a list of pages: whoever owns it describes the wanted
// list, and it adopts that list after folding its guards over it. The controller is kept in step in
// both directions and always ends holding the navigator's own list object.
class PageListNavigator : public QObject {
    Q_OBJECT
public:
    struct Config {
        // Read once, at creation.
        Pages pages = {};
        QPointer<PagesNotifier> controller = {};
        QList<PageGuard> guards = {};
        // Every notification re-runs the guards on the current pages.
        QPointer<Notifier> revalidate = {};
    };

    explicit PageListNavigator(Config config);
    ~PageListNavigator() override;

    const PageList& pages() const { return _pages; }

    // `fn` gets a copy of the current pages and returns the proposal; an empty one is dropped before the
    // guards run. Exceptions from `fn` or a guard reach the caller.
    void change(const std::function<Pages(Pages)>& fn);
    void revalidate();
    // Removes the last page; the last one left stays.
    void pop();
    // The first occurrence of a page the view let go (a back request, a popped route).
    void removePage(const PagePtr& page);

    // The owner's new field values: another controller or revalidation source is attached in place of
    // the old one, new guards rule from the next adoption; new pages are ignored.
    void reconfigure(Config config);

Q_SIGNALS:
    // The current pages became another list: the view rebuilds.
    void pagesChanged();

private:
    Pages fold(Pages proposal) const;
    void adopt(Pages proposal);
    void accept(Pages guarded);
    void attachController(PagesNotifier* controller);
    void attachRevalidate(Notifier* source);
    void onControllerChanged();
    void writeController();

    QList<PageGuard> _guards;
    PageList _pages;
    QPointer<PagesNotifier> _controller;
    QMetaObject::Connection _controllerLink;
    QPointer<Notifier> _revalidate;
    QMetaObject::Connection _revalidateLink;
};

} // namespace qb
