#pragma once

#include "core/widgets/sheets/app_sheet_frame.h"
#include "toolkit/overlay_answer.h"
#include "toolkit/overlay_host.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

namespace qb {

template <class T> class AppSheet : public AppSheetFrame {
public:
    using AppSheetFrame::AppSheetFrame;

    // Answers `value` and springs out; only the first answer counts.
    void close(T value)
    {
        _answer.answer(std::move(value));
        dismiss();
    }
    [[nodiscard]] QCoro::Task<std::optional<T>> result() const { return _answer.result(); }

private:
    OverlayAnswer<T> _answer;
};

// Opens a sheet over the whole frame above `from` with the content `build` makes; the content closes it
// with a value through the function it is given. The task gives that value, or nothing when the sheet is
// dismissed (barrier, Escape, a drag) or its opener goes away. Without an overlay it gives nothing at once.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<T>> showAppSheet(QWidget* from,
                                                         std::function<QWidget*(std::function<void(T)>)> build)
{
    OverlayHost* overlay = OverlayHost::maybeOf(from);
    if (!overlay)
        co_return std::nullopt;
    auto* sheet = new AppSheet<T>(from);
    QPointer<AppSheet<T>> guard = sheet;
    sheet->setContent(build([guard](T value) {
        if (guard)
            guard->close(std::move(value));
    }));
    auto result = sheet->result();
    overlay->insert(sheet, OverlayHost::Fit::cover, OverlayHost::Modality::modal);
    sheet->show();
    co_return co_await std::move(result);
}

// Closes every sheet stacked on the overlay above `from`, from the top down to the first entry that is
// not a sheet (toasts aside).
void completeSheetFlow(const QWidget* from);

} // namespace qb
