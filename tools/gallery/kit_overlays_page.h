#pragma once

#include "toolkit/brightness.h"

#include <QWidget>

namespace qb {

class KitButton;
class KitPopoverController;
class KitResizablePanes;
class KitText;
class KitTooltip;

// The kit's overlays at one brightness, each on a stage of its own (a frame with its own overlay layer,
// toaster and tooltip group): a tooltip above its button and one flipped below a button at the top
// edge, an open popover menu with a checked item and a wrapping hint; a dialog over its barrier; three
// stacked toasts at the toaster's corner; two resizable panes during a drag held at a minimum.
class KitOverlaysPanel : public QWidget {
    Q_OBJECT
public:
    explicit KitOverlaysPanel(Brightness brightness, QWidget* parent = nullptr);

    // Opens what the picture shows; needs the panel shown.
    void script();

private:
    QWidget* tooltipsAndMenu();
    QWidget* dialog();
    QWidget* toasts();
    QWidget* panes();

    // Buttons placed by hand, where the picture needs them.
    QList<std::pair<QWidget*, QPoint>> _free;
    QList<KitTooltip*> _tooltips;
    KitPopoverController* _menu = nullptr;
    QWidget* _dialogOwner = nullptr;
    QWidget* _toaster = nullptr;
    KitResizablePanes* _panes = nullptr;
};

} // namespace qb
