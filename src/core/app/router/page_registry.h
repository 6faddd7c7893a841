#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace qb {

class AdaptivePage;
class LarkMoorAPI;

// What a page builder is given: the page (its name, arguments and the route read from them), the widget
// the page's navigator sits under (the scopes above it are in force) and the back end.
struct PageRequest {
    const AdaptivePage& page;
    QWidget* host = nullptr;
    std::shared_ptr<LarkMoorAPI> api = {};
};

using PageBuilder = std::function<QWidget*(const PageRequest&)>;

// The pages of the app by route name. Each feature adds its pages through its published entry point; the
// page factories of the root and of the spaces read it, and show a stand-in for a name nobody added.
class PageRegistry {
public:
    // Two builders for one name would be two features claiming one page.
    void add(const QString& name, PageBuilder builder);
    bool contains(const QString& name) const { return _builders.contains(name); }
    // The page's widget, or null when no builder has its name.
    QWidget* build(const PageRequest& request) const;

private:
    QHash<QString, PageBuilder> _builders;
};

} // namespace qb
