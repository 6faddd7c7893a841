#pragma once

#include "features/bottom_bar/state/shell_tab.h"
#include "toolkit/navigation/adaptive_page.h"

#include <array>

namespace qb {

class SpaceNavigator;

// The shell's three spaces in the order of the tabs.
class ShellSpaces {
public:
    ShellSpaces(PagePtr library, PagePtr mail, PagePtr profile);
    ~ShellSpaces();
    ShellSpaces(const ShellSpaces&) = delete;
    ShellSpaces& operator=(const ShellSpaces&) = delete;

    SpaceNavigator& library() const { return of(ShellTab::library); }
    SpaceNavigator& mail() const { return of(ShellTab::mail); }
    SpaceNavigator& profile() const { return of(ShellTab::profile); }
    SpaceNavigator& of(ShellTab tab) const { return *_spaces[tab.index()]; }

    void dispose();

private:
    std::array<std::unique_ptr<SpaceNavigator>, ShellTab::kCount> _spaces;
};

} // namespace qb
