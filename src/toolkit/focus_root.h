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

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The window around the root, when it is not the window itself.
    QPointer<QWidget> _window;
};

} // namespace qb
