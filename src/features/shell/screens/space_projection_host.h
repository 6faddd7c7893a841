#pragma once

#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/layout/master_detail_panes.h"
#include "features/shell/screens/detail_projection.h"
#include "features/shell/state/space_observers.h"
#include "toolkit/navigation/adaptive_page.h"
#include "toolkit/navigation/app_navigator_widget.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class PageFactory;
class SpaceNavigator;

// Shows a space as one stack on a narrow content area and as master and detail on a wide one: the
// root screen as master, the pages above it projected into a detail navigator under a placeholder. The
// page widgets move between the two forms and keep their state.
class SpaceProjectionHost : public QWidget {
    Q_OBJECT
public:
    struct Config {
        SpaceNavigator* navigator = nullptr;
        QString masterWidthKey = {};
        PagePtr detailRoot = {};
        // Makes the widgets of the space's pages.
        PageFactory* factory = nullptr;
        std::function<SpaceObservers()> createObservers = {};
    };

    explicit SpaceProjectionHost(Config config, QWidget* parent = nullptr);
    ~SpaceProjectionHost() override;

    SpaceNavigator* navigator() const { return _config.navigator; }
    // Another space: the held projection goes with the old one.
    void setNavigator(SpaceNavigator* navigator);

    bool isMasterDetail() const { return _panes != nullptr; }
    AppNavigatorWidget* stackNavigator() const { return _stack; }
    MasterDetailPanes* panes() const { return _panes; }
    AppNavigatorWidget* detailNavigator() const { return _detail; }
    DetailProjection* projection() const { return _projection; }

private:
    void apply(bool masterDetail);
    void showStack();
    void showPanes();
    void dropStack();
    void dropPanes();
    void releasePending();

    Config _config;
    QPointer<AppNavigatorWidget> _stack;
    QPointer<MasterDetailPanes> _panes;
    QPointer<AppNavigatorWidget> _detail;
    QPointer<DetailProjection> _projection;
    std::optional<SpaceObservers> _observers;
    QList<SpaceObservers> _pendingRelease;
    ScopeLink<ContentAreaScope> _area;
};

} // namespace qb
