#pragma once

#include "desktop_kit/kit_popover.h"

#include <QList>
#include <QString>
#include <functional>

namespace qb {

class KitMenuView;

// One item of a popover menu, in the shared item layout. Texts are plain.
struct KitMenuItem {
    QString title = {};
    QString subtitle = {}; // wraps
    char32_t prefixIcon = 0;
    bool checked = false; // a check mark as the suffix
    bool enabled = true;
    std::function<void()> action = {};
};
using KitMenuGroup = QList<KitMenuItem>;

// A popover of item groups in the floating colours. The pointer and the keyboard (Up, Down, Home, End,
// Enter, Escape) highlight items; choosing one closes the menu first and then runs its action, so an
// action that opens something else opens it above a closed menu.
class KitPopoverMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 260;

    KitPopoverMenu(QWidget* target, KitPopoverController* controller, QList<KitMenuGroup> groups,
                   KitAnchor anchor = KitAnchor::belowStart, int width = defaultWidth);

    KitPopover* popover() const { return _popover; }
    // The menu while open, else none.
    KitMenuView* view() const;

private:
    void choose(int group, int index);

    QList<KitMenuGroup> _groups;
    KitPopover* _popover;
};

} // namespace qb
