#include "core/widgets/sheets/app_sheet.h"
#include "desktop_kit/kit_popover_entry.h"
#include "desktop_kit/kit_tooltip_bubble.h"
#include "desktop_kit/toast_view.h"

namespace qb {

namespace {

// What floats over the pages (tooltips, popovers, toasts) belongs to no flow of sheets.
bool floats(const QWidget* entry)
{
    return qobject_cast<const ToastView*>(entry) || qobject_cast<const KitTooltipBubble*>(entry) ||
           qobject_cast<const KitPopoverEntry*>(entry);
}

} // namespace

void completeSheetFlow(const QWidget* from)
{
    OverlayHost* overlay = OverlayHost::maybeOf(from);
    if (!overlay)
        return;
    const QList<QWidget*> entries = overlay->entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (auto* sheet = qobject_cast<AppSheetFrame*>(*it))
            sheet->dismiss();
        else if (!floats(*it))
            break;
    }
}

} // namespace qb
