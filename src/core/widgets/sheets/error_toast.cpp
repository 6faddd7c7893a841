/*
 * Picks the wording for a failed operation and hands it to the toaster found from the given
 * widget. The exception is only inspected for its type and code; its own text is not shown.
 */
#include "core/widgets/sheets/error_toast.h"

#include "core/app/l10n/app_localizations.h"
#include "core/utils/errors/api_error.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/toaster.h"

namespace qb {

QString errorToastText(const QWidget* from, const QString& message, const std::exception* cause)
{
    // The cast gives null for a null cause as well as for another exception type, so both keep the
    // caller's message.
    const auto* apiError = dynamic_cast<const ApiError*>(cause);
    if (!apiError || apiError->code != ApiErrorCode::contentRejected)
        return message;
    return WidgetTexts::contentRejected(AppLocalizations::of(from).language());
}

std::shared_ptr<ToastEntry> showErrorToast(const QWidget* from, const QString& message, const std::exception* cause)
{
    KitToast toast;
    toast.variant = KitToast::Variant::destructive;
    toast.title = errorToastText(from, message, cause);
    return Toaster::of(from).show(std::move(toast));
}

} // namespace qb
