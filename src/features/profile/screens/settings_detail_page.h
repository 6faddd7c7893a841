#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/router/page_registry.h"
#include "core/app/router/routes.h"
#include "toolkit/scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class AppLocalizations;
class SettingsPageScope;
class SettingsScaffold;

// The frame of a settings page: its title and back button published to the content below (the
// heading reads them), a scroll scaffold around the content, with the back button outside master-detail
// or always when forced, and the scroll-to-top button hidden in master-detail.
class SettingsDetailPage : public QWidget {
    Q_OBJECT
public:
    using Title = std::function<QString(const AppLocalizations&)>;

    // `onBack` replaces popping the nearest navigator (a page shown outside the page list leaves itself).
    SettingsDetailPage(Title title, QWidget* content, bool forceBack, QWidget* parent = nullptr,
                       std::function<void()> onBack = {});

    SettingsPageScope& pageScope() const { return *_scope; }
    SettingsScaffold& frame() const { return *_frame; }
    bool showsBack() const;

private:
    Title _title;
    SettingsPageScope* _scope;
    SettingsScaffold* _frame;
    ScopeLink<AppLocalizationsScope> _texts;
};

// Registers `route` as a settings page, with its route's title and back button, around the body that
// `content` makes for the request; no page where the body cannot be made (a missing argument).
void addSettingsPage(PageRegistry& pages, Routes::Value route, PageBuilder content);

// The body of a settings page that needs nothing from its request.
template <class Content> PageBuilder settingsBodyOf()
{
    return [](const PageRequest&) -> QWidget* { return new Content; };
}

} // namespace qb
