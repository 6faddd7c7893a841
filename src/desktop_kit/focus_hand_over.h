#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace qb {

// Where the keyboard goes when the control that holds it is rebuilt or goes away, or when what it opened
// (a sheet, a question) closes: to the control wanted, else back to the one noted, else to the page's
// control nearest to where that one stood. Never to nobody, and never out of the page (the window's
// caption buttons). The new holder shows the ring as every control does, when the last input was a key
// (KeyboardFocus): a hand-over after a click moves the focus without a ring.
class FocusHandOver {
public:
    // Nothing noted: to() does nothing.
    FocusHandOver() = default;
    // Notes `control` and where it stands in `page`.
    FocusHandOver(QWidget* control, QWidget* page);
    // The control inside `page` that holds the focus now, or nothing.
    static FocusHandOver ofFocusIn(QWidget* page);
    // The control inside `page` the person just worked, which what it opens gives the focus back to: the
    // one a pointer activated, else the one with the focus; or nothing.
    static FocusHandOver ofOpenerIn(QWidget* page);

    bool isEmpty() const { return _page.isNull(); }
    QWidget* control() const { return _control; }
    // Gives the focus to `wanted` when it is shown and enabled, even while it takes no focus of its own,
    // else as the class says.
    void to(QWidget* wanted = nullptr) const;

    // The part of the window whose controls the focus stays among when `widget` goes: the modal entry it is
    // in (a sheet over a sheet), else the pages of its navigator; none outside both (the caption buttons).
    static QWidget* pageOf(QWidget* widget);
    // Whether `widget` can take the focus now (alive, shown, enabled, with a focus policy).
    static bool canTake(const QWidget* widget);
    // The first control inside `part` that Tab stops at, or none.
    static QWidget* firstStopIn(QWidget* part);

private:
    QWidget* nearest() const;
    static bool isStop(const QWidget* part, const QWidget* widget);

    QPointer<QWidget> _control;
    QPointer<QWidget> _page;
    QPointF _at;
};

// Gives the focus to `wanted` or, when it cannot take it, to the control of `page` nearest to it.
void handFocusTo(QWidget* wanted, QWidget* page);

} // namespace qb
