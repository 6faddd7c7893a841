#pragma once

#include "desktop_kit/kit_modal_entry.h"
#include "toolkit/last_input.h"
#include "toolkit/overlay_answer.h"
#include "toolkit/overlay_host.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

namespace qb {

// A modal entry of kind `Entry` that answers a `T` to whoever opened it.
template <class Entry, class T> class KitModal : public Entry {
public:
    using Entry::Entry;

    // Answers `value` and goes out; only the first answer counts.
    void answer(T value)
    {
        _answer.answer(std::move(value));
        this->dismiss();
    }
    [[nodiscard]] QCoro::Task<std::optional<T>> result() const { return _answer.result(); }

private:
    OverlayAnswer<T> _answer;
};

// Opens an `Entry` (made from `owner` and `entryArgs`) above `owner`'s frame with the content `build`
// makes; the content answers through the function it is given. The task gives that answer, or nothing
// when the entry is dismissed or its owner goes away first. Without an overlay above `owner` it gives
// nothing at once.
template <class Entry, class T, class... EntryArgs>
[[nodiscard]] QCoro::Task<std::optional<T>>
showKitModal(QWidget* owner, std::function<QWidget*(std::function<void(T)>)> build, EntryArgs... entryArgs)
{
    OverlayHost* overlay = OverlayHost::maybeOf(owner);
    if (!overlay)
        co_return std::nullopt;
    // Opened from the keyboard, the entry's first stop takes the focus as Tab gives it (a field selects its text).
    const bool keyboard = LastInput::byKey(owner);
    auto* entry = new KitModal<Entry, T>(owner, entryArgs...);
    QPointer<KitModal<Entry, T>> guard = entry;
    entry->setContent(build([guard](T value) {
        if (guard)
            guard->answer(std::move(value));
    }));
    auto result = entry->result();
    overlay->insert(entry, OverlayHost::Fit::cover, OverlayHost::Modality::modal, owner,
                    keyboard ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    entry->show();
    co_return co_await std::move(result);
}

} // namespace qb
