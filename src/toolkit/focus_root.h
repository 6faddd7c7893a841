#pragma once

#include <QPointer>
#include <QWidget>

namespace qb {

// The widget that holds a window's whole content (the application frame, a test's host): Tab and
// Shift+Tab anywhere below it, and in its window while nothing has the focus, move through the one order
// FocusTraversal works out. A control that walks its own parts by Tab (the links of a line) still does
// so before the key comes up here.
class FocusRoot : public QWidget {
    Q_OBJECT
public:
    explicit FocusRoot(QWidget* parent = nullptr);

    // Where the focus goes when the control holding it hides or turns disabled: Qt moves it on as by Tab,
    // and the next stop may lie outside the part the control was in (on the caption buttons, while a page
    // moves in). Set once by the kit: it places the focus and answers whether it did; else the order's next
    // stop takes it.
    using FocusGone = bool (*)(QWidget* gone);
    static void setFocusGone(FocusGone handOver);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The window around the root, when it is not the window itself.
    QPointer<QWidget> _window;
};

} // namespace qb
