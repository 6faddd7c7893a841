#pragma once

#include "features/shell/state/space_reselection.h"
#include "toolkit/navigation/page_list_navigator.h"

#include <QObject>
#include <QPointer>

namespace qb {

// One space's page stack: its root screen at the bottom, the pages its screens open above. Two pages
// are the same entry when their keys are equal. Every change writes a new list object, so `pages`
// always notifies.
class SpaceNavigator : public QObject {
    Q_OBJECT
public:
    explicit SpaceNavigator(PagePtr root, QObject* parent = nullptr);
    ~SpaceNavigator() override;

    const PagePtr& root() const { return _root; }
    // Both are gone once disposed.
    PagesNotifier* pages() const { return _pages; }
    SpaceReselection* reselection() const { return _reselection; }

    // Shows `page` as the only page above the root, unless it is the same entry as the top page above it.
    void open(const PagePtr& page);
    // Puts `page` on top, unless it is the same entry as the top page.
    void push(const PagePtr& page);
    // Back to the root alone.
    void reset();
    bool atRoot() const;
    // The page right above the root, or none.
    PagePtr openedObject() const;

    void dispose();

    static bool sameEntry(const PagePtr& a, const PagePtr& b) { return a->key() == b->key(); }

private:
    const Pages& current() const { return *_pages->value(); }
    void write(Pages pages);

    PagePtr _root;
    QPointer<PagesNotifier> _pages;
    QPointer<SpaceReselection> _reselection;
};

} // namespace qb
