#pragma once

#include <QWidget>

namespace qb {

// The layer above the navigator where sheets, dialogs, menus, tooltips, toasts and flights live. It is a
// child of the app frame covering it; entries are stacked in insertion order (the last on top). The host
// takes pointer input only inside its visible entries and hides itself when it has none, so the pages
// below work as if it were not there.
class OverlayHost : public QWidget {
    Q_OBJECT
public:
    // cover: the entry always fills the host (barriers, full-window flights); free: the entry keeps the
    // geometry its owner gives it (toasts, tooltips, menus).
    enum class Fit { cover, free };

    explicit OverlayHost(QWidget* frame);
    ~OverlayHost() override;

    // Takes ownership of the entry and puts it above the others.
    void insert(QWidget* entry, Fit fit = Fit::cover);
    // Takes the entry out and deletes it later; an entry that is not here is ignored.
    void remove(QWidget* entry);
    const QList<QWidget*>& entries() const { return _entries; }

    // The host of the nearest frame above `from` (or `from` itself), or none.
    static OverlayHost* maybeOf(const QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forget(QWidget* entry);
    void updateInputArea();

    QList<QWidget*> _entries;
    QList<QWidget*> _covering;
};

} // namespace qb
