#include "core/widgets/moderation/confirm_block.h"

#include "core/app/l10n/app_localizations.h"
#include "core/widgets/sheets/confirmation_dialog.h"

namespace qb {

QCoro::Task<bool> confirmBlock(QWidget* from, QString name)
{
    const bool ru = AppLocalizations::of(from).language() == Language::ru;
    QString title = (ru ? QStringLiteral("Заблокировать ") : QStringLiteral("Block ")) + name + QLatin1Char('?');
    QString message = ru ? QStringLiteral("Музыка от ") + name +
                               QStringLiteral(" больше не будет приходить, а переписка и присланные треки скроются. "
                                              "Вернуть всё можно в профиле, в разделе \"Заблокированные\".")
                         : QStringLiteral("Music from ") + name +
                               QStringLiteral(" will stop arriving, and the conversation and their tracks will be "
                                              "hidden. You can undo this in your profile, under Blocked.");
    const std::optional<bool> answer = co_await showConfirmationDialog(
        from, std::move(title), std::move(message), ru ? QStringLiteral("Заблокировать") : QStringLiteral("Block"),
        ru ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    co_return answer.value_or(false);
}

} // namespace qb
