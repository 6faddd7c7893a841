#pragma once

#include "toolkit/scroll/refresh_control_slot.h"

#include <memory>

class QWidget;

namespace qb {

class ToastEntry;

// The retry notice of one refresh view: at most one toast at a time, shown when a refresh fails and removed
// when the next one starts or the view goes.
class RefreshFailure {
public:
    RefreshFailure() = default;
    RefreshFailure(const RefreshFailure&) = delete;
    RefreshFailure& operator=(const RefreshFailure&) = delete;
    ~RefreshFailure() { clear(); }

    // Replaces the notice on show with a new one on the toaster above `context`, retrying with `retry`.
    void show(const QWidget* context, RefreshControlSlot::OnRefresh retry);
    void clear();
    bool isShown() const;

private:
    std::shared_ptr<ToastEntry> _entry;
};

} // namespace qb
