#pragma once

#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

// The scroll scaffold of the profile tab's lists, shaped by the master-detail answer above it: the
// scroll-to-top button hides in master-detail, and a page that may go back shows the back button
// outside master-detail (always, when forced). The scaffold takes its parts when it is made, so a new
// shape makes a new scaffold around the same body.
class SettingsScaffold : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget* body = nullptr;
        bool backable = false;
        bool forceBack = false;
        // What the back button does; none pops the nearest navigator.
        std::function<void()> onBack = {};
        // Told whenever the back button comes or goes.
        std::function<void(bool showsBack)> onShowsBack = {};
    };

    explicit SettingsScaffold(Options options, QWidget* parent = nullptr);

    ScrollScaffold* scaffold() const { return _scaffold; }
    bool showsBack() const { return _showsBack; }
    bool masterDetail() const { return _masterDetail; }

private:
    void shape(bool masterDetail);

    Options _options;
    QPointer<QWidget> _body;
    QPointer<ScrollScaffold> _scaffold;
    bool _masterDetail = false;
    bool _showsBack = false;
    ScopeLink<ContentAreaScope> _area;
};

} // namespace qb
