#pragma once

#include "toolkit/view_subscription.h"

#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace qb {

// The layer above the navigator where sheets, dialogs, menus, tooltips, toasts and flights live. It is a
// child of the app frame covering it; entries are stacked in insertion order (the last on top). The host
// takes pointer input only inside its visible entries and hides itself when it has none, so the pages
// below work as if it were not there. That input area follows the entries once per turn of the event
// loop, however often they move in it.
class OverlayHost : public QWidget {
    Q_OBJECT
public:
    // cover: the entry always fills the host (barriers, full-window flights); free: the entry keeps the
    // geometry its owner gives it (toasts, tooltips, menus).
    enum class Fit { cover, free };
    // modal: the entry holds the keyboard while it is open. Focus moves into it, Tab and Backtab cycle
    // inside it (FocusTraversal), an Escape nothing inside it takes dismisses it, and focus goes back where it was when
    // the entry leaves. An entry that animates out takes Escape itself.
    enum class Modality { none, modal };
    // Where the keyboard goes when a modal entry leaves: back to whoever had it before, or to nobody (the
    // opener is on its way out and must not take focus while it is being destroyed).
    enum class Refocus { opener, none };

    explicit OverlayHost(QWidget* frame);
    ~OverlayHost() override;

    // Takes ownership of the entry and puts it above the others. The entry's scope lookups go on from
    // `opener`, the widget that opened it, so it sees what its page publishes (once the opener goes, from
    // its parent); without one they see the frame's.
    // A modal entry gives its first stop the focus for `reason`: the keyboard's reasons show its ring.
    void insert(QWidget* entry, Fit fit = Fit::cover, Modality modality = Modality::none, QWidget* opener = nullptr,
                Qt::FocusReason reason = Qt::OtherFocusReason);
    // Takes the entry out and deletes it later; an entry that is not here is ignored.
    void remove(QWidget* entry, Refocus refocus = Refocus::opener);
    const QList<QWidget*>& entries() const { return _entries; }
    // The modal entry on top, which holds the keyboard, or none.
    QWidget* modalEntry() const { return _modal.isEmpty() ? nullptr : _modal.last().entry; }
    // Where entries placed at a rect of their own lie over the pages and take the pointer there (an open bar,
    // a toast), in the host's coordinates: what lies under one is out of a person's sight and reach.
    QList<QRect> surfaces() const;
    // An entry turned WA_TransparentForMouseEvents on or off. While every visible entry is transparent,
    // the pointer passes through the whole host to the pages below.
    void refreshInputArea() { _inputArea.schedule(); }
    // A sibling that stays above the host and so above every entry (the caption buttons): raised with it.
    void keepAbove(QWidget* sibling);

    // The host of the nearest frame above `from` (or `from` itself), or none.
    static OverlayHost* maybeOf(const QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Modal {
        QWidget* entry;
        QPointer<QWidget> opener;
    };

    void forget(QWidget* entry, Refocus refocus);
    // On top of the frame's other children, under what is kept above it.
    void raiseInFrame();
    // Where the visible entries (and one about to appear) lie, and whether any of them takes the pointer.
    struct InputArea {
        QRegion region;
        bool input = false;
    };
    InputArea inputArea(const QWidget* appearing = nullptr) const;
    void updateInputArea();

    QList<QWidget*> _entries;
    QList<QWidget*> _covering;
    QList<Modal> _modal;
    QList<QPointer<QWidget>> _above;
    // Coalesces the input area's updates to one per turn.
    ViewSubscription _inputArea{[this] { updateInputArea(); }};
};

} // namespace qb
