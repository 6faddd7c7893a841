/*
 * Holds the toast entry of a failed refresh. show() drops the previous toast, wraps a new
 * RetryNotice in one and keeps its title in step with the notice; clear() dismisses it.
 */
#include "core/widgets/scroll/refresh_failure.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/scroll/retry_notice.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"

namespace qb {

void RefreshFailure::show(const QWidget* context, RefreshControlSlot::OnRefresh retry)
{
    clear();
    Toaster& toaster = Toaster::of(context);
    // The entry exists only once shown; the notice reaches it through this holder.
    auto entry = std::make_shared<std::weak_ptr<ToastEntry>>();
    // The callback needs an entry that show() has yet to return, so it shares a holder filled
    // afterwards; the weak pointer keeps the notice from holding its own entry alive.
    auto* notice = new RetryNotice(
        std::move(retry),
        [entry] {
            if (const auto shown = entry->lock())
                shown->dismiss();
        },
        AppLocalizationsScope::languageAt(context));
    KitToast toast;
    toast.variant = KitToast::Variant::primary;
    toast.icon = notice->loader();
    toast.title = notice->title();
    toast.descriptionView = notice;
    // It stays until dismissed.
    toast.duration = std::nullopt;
    _entry = toaster.show(std::move(toast));
    *entry = _entry;
    if (ToastView* view = _entry ? _entry->view() : nullptr)
        QObject::connect(notice, &RetryNotice::titleChanged, view, &ToastView::setTitle);
}

void RefreshFailure::clear()
{
    // Emptied before dismissing, so a nested clear() finds nothing left to do.
    if (const auto entry = std::exchange(_entry, nullptr))
        entry->dismiss();
}

bool RefreshFailure::isShown() const
{
    // The entry stays held after its toast has gone, so the pointer alone is not enough.
    return _entry && !_entry->isGone();
}

} // namespace qb
