#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/language.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/bottom_bar/state/shell_tab.h"
#include "features/shell/screens/shell_feeds.h"

#include <QWidget>
#include <array>
#include <functional>

class QVBoxLayout;

namespace qb {

class SidebarNavItem;

// The wide layout's sidebar: Send (the accent, opening the composer), 8 px below it Library and Mail with
// their dots, and Profile at the bottom. Each tab's entry is selected while its tab is and selects it.
class ShellSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int sendGap = 8;

    explicit ShellSidebar(std::function<void()> compose, QWidget* parent = nullptr);

    SidebarNavItem* sendItem() const { return _send; }
    SidebarNavItem* item(ShellTab tab) const { return _items[tab.index()]; }

private:
    // The entries carry their labels from birth: a language change makes them anew.
    void build();
    void apply();
    // Send, then the tabs' entries.
    QList<SidebarNavItem*> entries() const;

    std::function<void()> _compose;
    Language _language = Language::en;
    QVBoxLayout* _column;
    SidebarNavItem* _send = nullptr;
    std::array<SidebarNavItem*, ShellTab::kCount> _items = {};
    ScopeLink<BottomBarScope> _bar;
    ScopeLink<AppLocalizationsScope> _texts;
    ShellFeeds::Badges _badges;
};

} // namespace qb
