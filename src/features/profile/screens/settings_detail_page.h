#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "toolkit/scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class AppLocalizations;
struct PageRequest;
class SettingsPageScope;
class SettingsScaffold;

// The frame of a settings page: its title and back button published to the content below (the
// heading reads them), a scroll scaffold around the content, with the back button outside master-detail
// or always when forced, and the scroll-to-top button hidden in master-detail.
class SettingsDetailPage : public QWidget {
    Q_OBJECT
public:
    using Title = std::function<QString(const AppLocalizations&)>;

    SettingsDetailPage(Title title, QWidget* content, bool forceBack, QWidget* parent = nullptr);

    // The settings page that `request` names, with its route's title and back button, around `content`;
    // none, and `content` deleted, for a page that is not a settings page.
    static QWidget* forRequest(const PageRequest& request, QWidget* content);

    SettingsPageScope& pageScope() const { return *_scope; }
    SettingsScaffold& frame() const { return *_frame; }
    bool showsBack() const;

private:
    Title _title;
    SettingsPageScope* _scope;
    SettingsScaffold* _frame;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
