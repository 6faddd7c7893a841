#pragma once

#include "desktop_kit/kit_dialog_frame.h"
#include "desktop_kit/kit_modal.h"

namespace qb {

// Shows a dialog above `owner`'s frame with the content `build` makes; the content answers through the
// function it is given. The task gives that answer, or nothing after a barrier press, Escape, or when the
// owner goes away first. Without an overlay above `owner` it gives nothing at once.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<T>>
showKitDialog(QWidget* owner, std::function<QWidget*(std::function<void(T)>)> build, KitDialogWidth width = {})
{
    return showKitModal<KitDialogFrame, T>(owner, std::move(build), width);
}

} // namespace qb
