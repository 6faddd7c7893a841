#include "features/composer/screens/submit_and_close.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "features/composer/composer_texts.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/composer_sending.h"
#include "platform/share_sheet.h"

#include <QPointer>

namespace qb {

QCoro::Task<bool> submitAndClose(QWidget* context)
{
    QPointer<QWidget> sender = context;
    ComposerScope& scope = ComposerScope::scopeControllerOf(context);
    QPointer<ComposerScope> composer = &scope;
    ComposerSending& sending = ComposerSending::of(scope.controller());
    if (sending.busy())
        co_return false;
    auto submitted = sending.submit(scope);
    const SubmitOutcome outcome = co_await std::move(submitted);
    // The sheet that sent may have closed before the answer (the recipients sheet, by Escape): the letter's
    // own sheet then ends the send, else its Send would stay busy for good over a letter that went.
    QPointer<QWidget> view = sender ? sender.data() : composer ? composer->host() : nullptr;
    if (!view)
        co_return false;
    if (outcome.failed)
        showErrorToast(view, ComposerTexts::failedToSend(AppLocalizationsScope::languageAt(view)));
    const std::optional<SendResult>& result = outcome.result;
    if (!result)
        co_return false;
    spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("letter sent"));
    completeSheetFlow(view);
    if (result->invite) {
        auto shared = ShareSheet::current().shareText(result->invite->link);
        co_await std::move(shared);
    }
    co_return true;
}

} // namespace qb
