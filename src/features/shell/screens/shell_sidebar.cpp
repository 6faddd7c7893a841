/*
 * Builds a column of entries and keeps their state in step with three sources. A language change
 * goes to build(), which replaces the entries; a tab or badge change goes to apply(), which only
 * updates them. A click doesn't mark its entry: it sets the controller's index, and the selection
 * comes back through the scope link to apply().
 */
#include "features/shell/screens/shell_sidebar.h"

#include "core/widgets/layout/sidebar_nav_item.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/focus_hand_over.h"
#include "features/shell/screens/shell_labels.h"

#include <QVBoxLayout>

namespace qb {

ShellSidebar::ShellSidebar(std::function<void()> compose, QWidget* parent)
    : QWidget(parent), _compose(std::move(compose)), _column(new QVBoxLayout(this)),
      _bar(this, &BottomBarScope::indexChanged, [this](BottomBarScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { build(); }),
      _badges(this, [this] { apply(); })
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    build();
}

void ShellSidebar::build()
{
    const AppLocalizationsScope* texts = _texts.get();
    const Language language = texts ? texts->localizations().language() : Language::en;
    // The check on _send lets the first build through even when the language is the default.
    if (_send && language == _language)
        return;
    _language = language;
    // The entry with the keyboard is made anew like the rest: its new self takes the focus.
    const FocusHandOver held = FocusHandOver::ofFocusIn(this);
    // With focus in Mail the position is 2 (Send, Library, Mail); with focus elsewhere it is 4,
    // the size. On the first build the entries are null and are skipped.
    const QList<SidebarNavItem*> before = entries();
    const qsizetype focused =
        std::find_if(before.begin(), before.end(),
                     [&](const SidebarNavItem* item) { return item && item->isAncestorOf(held.control()); }) -
        before.begin();
    // From here the pointers in `before` dangle; only its size may still be read. A spacing or
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = _column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const ShellLabel send = ShellLabel::send(language);
    _send = new SidebarNavItem(
        send.icon, send.text, false, [this] { _compose(); }, true);
    _column->addWidget(_send);
    _column->addSpacing(sendGap);
    for (int index = 0; index < ShellTab::kCount; ++index) {
        const ShellTab tab = ShellTab::byIndex(index);
        const ShellLabel label = ShellLabel::of(tab, language);
        // The stretch goes in ahead of Profile and pushes it to the bottom.
        if (tab == ShellTab::profile)
            _column->addStretch();
        _items[index] = new SidebarNavItem(label.icon, label.text, false,
                                           [this, index] { BottomBarScope::scopeControllerOf(this).setIndex(index); });
        _column->addWidget(_items[index]);
    }
    // New entries start unselected and without dots.
    apply();
    if (focused < before.size())
        held.to(entries()[focused]->tapArea());
}

QList<SidebarNavItem*> ShellSidebar::entries() const
{
    QList<SidebarNavItem*> all{_send};
    for (SidebarNavItem* item : _items)
        all.append(item);
    return all;
}

void ShellSidebar::apply()
{
    const BottomBarScope* bar = _bar.get();
    // -1 matches no index, so without a scope nothing is selected.
    const int selected = bar ? bar->controller()->value() : -1;
    for (int index = 0; index < ShellTab::kCount; ++index) {
        // Entries are null until the first build, and the links are set up before it.
        if (_items[index])
            _items[index]->setSelected(index == selected);
    }
    if (_items[ShellTab::library])
        _items[ShellTab::library]->setBadge(_badges.library());
    if (_items[ShellTab::mail])
        _items[ShellTab::mail]->setBadge(_badges.mail());
}

} // namespace qb
