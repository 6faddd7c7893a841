/*
 * Reduces the dialog's outcomes, confirmed, refused or dismissed, to a plain yes or no.
 */
#include "core/widgets/moderation/confirm_block.h"

#include "core/app/l10n/app_localizations.h"
#include "core/widgets/sheets/confirmation_dialog.h"
#include "core/widgets/widget_texts.h"

namespace qb {

QCoro::Task<bool> confirmBlock(QWidget* from, QString name)
{
    // Read before the dialog is awaited: after the wait `from` is not touched again.
    const Language language = AppLocalizations::of(from).language();
    const std::optional<bool> answer = co_await showConfirmationDialog(
        from, WidgetTexts::blockQuestion(name, language), WidgetTexts::blockMessage(name, language),
        WidgetTexts::block(language), WidgetTexts::cancel(language));
    co_return answer.value_or(false);
}

} // namespace qb
