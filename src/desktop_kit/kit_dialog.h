#pragma once

#include "desktop_kit/kit_dialog_frame.h"
#include "toolkit/overlay_answer.h"
#include "toolkit/overlay_host.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace qb {

template <class T> class KitDialog : public KitDialogFrame {
public:
    using KitDialogFrame::KitDialogFrame;

    // Answers `value` and closes; only the first answer counts.
    void finish(T value)
    {
        _answer.answer(std::move(value));
        dismiss();
    }
    [[nodiscard]] QCoro::Task<std::optional<T>> result() const { return _answer.result(); }

private:
    OverlayAnswer<T> _answer;
};

// Shows a dialog above `owner`'s frame with the content `build` makes; the content answers through the
// function it is given. The task gives that answer, or nothing after a barrier press, Escape, or when the
// owner goes away first. Without an overlay above `owner` it gives nothing at once.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<T>>
showKitDialog(QWidget* owner, std::function<QWidget*(std::function<void(T)>)> build, KitDialogWidth width = {})
{
    OverlayHost* overlay = OverlayHost::maybeOf(owner);
    if (!overlay)
        co_return std::nullopt;
    auto* dialog = new KitDialog<T>(owner, width);
    QPointer<KitDialog<T>> guard = dialog;
    dialog->setContent(build([guard](T value) {
        if (guard)
            guard->finish(std::move(value));
    }));
    auto result = dialog->result();
    overlay->insert(dialog, OverlayHost::Fit::cover, OverlayHost::Modality::modal);
    dialog->show();
    co_return co_await std::move(result);
}

} // namespace qb
