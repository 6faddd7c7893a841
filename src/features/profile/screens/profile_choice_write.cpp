/*
 * Awaits one profile write and tells the page how it ended. Success and failure both call `settle`
 * first, so the page's busy state can be gone by the time a toast shows.
 */
#include "features/profile/screens/profile_choice_write.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/utils/logging/log.h"
#include "core/widgets/sheets/error_toast.h"
#include "features/profile/state/profile_state_controller.h"
#include "json/app_exception.h"

namespace qb {

QCoro::Task<bool> writeProfileChoice(QPointer<QWidget> view, std::shared_ptr<ProfileStateController> profile,
                                     UpdateProfileRequest request, QString failure, QString (*failureText)(Language),
                                     std::function<void()> settle)
{
    try {
        // Made before the await: a temporary in the awaited expression is not safe with this compiler.
        QCoro::Task<> writing = profile->writeProfile(std::move(request));
        co_await std::move(writing);
    } catch (const AppException& error) {
        // Logged before the view is checked, so a failure is recorded even when the page has gone.
        Log::error(failure + QStringLiteral(": ") + error.toString());
        if (!view)
            co_return false;
        settle();
        showErrorToast(view, failureText(AppLocalizationsScope::languageAt(view)), &error);
        co_return false;
    }
    if (!view)
        co_return false;
    settle();
    co_return true;
}

} // namespace qb
