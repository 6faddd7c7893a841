#pragma once

#include "core/widgets/sheets/app_sheet_frame.h"
#include "desktop_kit/kit_modal.h"

namespace qb {

// Opens a sheet over the whole frame above `from` with the content `build` makes; the content closes it
// with a value through the function it is given. The task gives that value, or nothing when the sheet is
// dismissed (barrier, Escape, a drag) or its opener goes away. Without an overlay it gives nothing at once.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<T>> showAppSheet(QWidget* from,
                                                         std::function<QWidget*(std::function<void(T)>)> build)
{
    return showKitModal<AppSheetFrame, T>(from, std::move(build));
}

// Closes every sheet stacked on the overlay above `from`, from the top down to the first entry that is
// not a sheet (toasts aside).
void completeSheetFlow(const QWidget* from);

} // namespace qb
