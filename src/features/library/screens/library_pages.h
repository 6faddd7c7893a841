#pragma once

#include <QWidget>
#include <functional>

namespace qb {

class Notifier;
class PageRegistry;

// What the shell lends the library's root screen from the widget its page is built under: the boundary
// that tells the screen when the library tab is shown and hidden, and the notifier of the library tab
// chosen again.
struct LibraryShellFrame {
    std::function<QWidget*(QWidget* screen, std::function<void()> onVisible, std::function<void()> onHidden)> visits;
    std::function<Notifier*(QWidget* host)> reselection;
};

// Adds the library space's root screen, "library", framed by the shell.
void addLibraryPages(PageRegistry& pages, LibraryShellFrame frame);

} // namespace qb
