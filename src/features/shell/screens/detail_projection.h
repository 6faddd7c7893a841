#pragma once

#include "toolkit/navigation/page_list_navigator.h"

#include <QObject>
#include <QPointer>

namespace qb {

class SpaceNavigator;

// The pages of a space above its root, shown under a placeholder page in a detail navigator. Each side's
// changes are carried to the other; while one step writes, the other step stays still.
class DetailProjection : public QObject {
    Q_OBJECT
public:
    DetailProjection(PagePtr detailRoot, SpaceNavigator* navigator, QObject* parent = nullptr);
    ~DetailProjection() override;

    SpaceNavigator* navigator() const { return _navigator; }
    const PagePtr& detailRoot() const { return _detailRoot; }
    // Gone once disposed.
    PagesNotifier* pages() const { return _pages; }
    bool isBusy() const { return _busy; }

    void dispose();

private:
    Pages project(const Pages& space) const;
    void spaceChanged();
    void detailChanged();

    PagePtr _detailRoot;
    QPointer<SpaceNavigator> _navigator;
    QPointer<PagesNotifier> _pages;
    QMetaObject::Connection _spaceLink;
    bool _busy = false;
};

} // namespace qb
