/*
 * Builds the menu actions for a mail book row and runs the block dialogue behind them. Menu taps
 * start detached tasks, while the report sheet gets a callback that returns the block's result.
 * The menu and the sheet both end in the same block coroutine, which asks first and then goes
 * through the scope. The widget and the scope can disappear while a menu is open or a task is
 * suspended, so both are held through guarded pointers and checked again before use.
 */
#include "features/mail/screens/correspondent_actions.h"

#include "core/app/l10n/app_localizations.h"
#include "core/data/models/report_target.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/moderation/confirm_block.h"
#include "core/widgets/moderation/report_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/mail_texts.h"
#include "features/mail/scope/mail_scope.h"

#include <QPointer>

namespace qb {

namespace {

// Drops the yes or no result, giving the menu a task without a value to detach.
QCoro::Task<> blockFromMenu(QWidget* context, MailScope* scope, Correspondent correspondent)
{
    co_await blockCorrespondent(context, scope, std::move(correspondent));
}

} // namespace

QList<ContextMenuAction> correspondentActions(QWidget* context, MailScope* scope, const Correspondent& correspondent,
                                              std::function<void()> onSendTrack)
{
    const Language language = AppLocalizations::of(context).language();
    // These pointers turn null when their object is destroyed; the lambdas below keep them instead
    // of the raw arguments because a tap comes later.
    const QPointer<QWidget> view = context;
    const QPointer<MailScope> mail = scope;
    const QString id = correspondent.id;
    QList<ContextMenuAction> actions{
        {.icon = LucideGlyph::send, .label = MailTexts::sendTrack(language), .onTap = std::move(onSendTrack)},
        {.icon = correspondent.isPinned ? LucideGlyph::pinOff : LucideGlyph::pin,
         .label = correspondent.isPinned ? MailTexts::unpin(language) : MailTexts::pin(language),
         .onTap =
             [mail, id] {
                 if (mail)
                     spawnDetached(mail->togglePin(id), QStringLiteral("toggle pin"));
             }},
    };
    // The own row stops at two actions, since users cannot report or block themselves.
    if (correspondent.isSelf)
        return actions;
    actions.append(
        {.icon = LucideGlyph::flag, .label = MailTexts::report(language), .onTap = [view, mail, correspondent] {
             if (!view)
                 return;
             // The lambda is no coroutine itself: it copies the row into a by-value parameter, so
             // the running task does not depend on the lambda's captures. A null pointer is fine
             // here, as the callee checks both.
             const OnBlock onBlock = [view, mail, correspondent] {
                 return blockCorrespondent(view, mail, correspondent);
             };
             spawnDetached(
                 showReportSheet(view, ReportTargetKind::user, correspondent.displayName(), correspondent.id, onBlock),
                 QStringLiteral("report a correspondent"));
         }});
    actions.append({.icon = LucideGlyph::ban,
                    .label = MailTexts::block(language),
                    .onTap =
                        [view, mail, correspondent] {
                            if (view)
                                spawnDetached(blockFromMenu(view, mail, correspondent),
                                              QStringLiteral("block a correspondent"));
                        },
                    .destructive = true});
    return actions;
}

QCoro::Task<bool> blockCorrespondent(QWidget* context, MailScope* scope, Correspondent correspondent)
{
    QPointer<QWidget> view = context;
    QPointer<MailScope> mail = scope;
    if (!view || !mail)
        co_return false;
    QString name = correspondent.displayName();
    const bool confirmed = co_await confirmBlock(context, std::move(name));
    // The question may stay open for long, so the view and the scope are checked again after the
    // wait, even on a yes.
    if (!confirmed || !view || !mail)
        co_return false;
    QString id = correspondent.id;
    const bool blocked = co_await mail->blockCorrespondent(std::move(id));
    // Success counts even if the view has gone meanwhile; the result is delivered once the haptic
    // call has finished.
    if (blocked) {
        co_await HapticFeedbackHelper::mediumImpact();
        co_return true;
    }
    // Only the toast needs the view, so without it the failure is reported by the return value
    // alone.
    if (view)
        showErrorToast(view, MailTexts::couldNotBlock(AppLocalizations::of(view).language()));
    co_return false;
}

} // namespace qb
