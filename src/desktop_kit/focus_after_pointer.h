#pragma once

namespace qb {

// Where the focus goes when Qt moves it on by itself after a pointer's input: a control that held it and
// hides or turns disabled (a Retry the loader replaces, a field whose × closed it) hands it to the next
// widget in the window's chain, which may lie outside its page (the window's caption buttons). Then it goes
// to the page's control nearest to where that one stood (`FocusHandOver`), never out of the page. After a
// key the chain's next stop stands: that is where Tab would go.
class FocusAfterPointer {
public:
    // Starts following the application's focus; later calls do nothing.
    static void watch();
};

} // namespace qb
