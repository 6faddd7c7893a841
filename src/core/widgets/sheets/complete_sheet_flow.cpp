#include "core/widgets/sheets/app_sheet.h"
#include "desktop_kit/toast_view.h"

namespace qb {

void completeSheetFlow(const QWidget* from)
{
    OverlayHost* overlay = OverlayHost::maybeOf(from);
    if (!overlay)
        return;
    const QList<QWidget*> entries = overlay->entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Toasts float above everything and are no part of the flow.
        if (qobject_cast<ToastView*>(*it))
            continue;
        auto* sheet = qobject_cast<AppSheetFrame*>(*it);
        if (!sheet)
            break;
        sheet->dismiss();
    }
}

} // namespace qb
