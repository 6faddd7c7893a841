/*
 * Lets the user accept an invite by pasting its link. A press starts a detached coroutine that
 * parses the clipboard, sends the token through the invites scope and reports the result in a
 * toast; on success the card's callback runs and then the sheets close. Since the card can be
 * destroyed while the request runs, the coroutines are static, hold QPointers and test them after
 * each wait.
 */
#include "features/invites/screens/invite_accept_card.h"

#include "core/app/links/invite_link.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toaster.h"
#include "features/invites/invites_texts.h"
#include "features/invites/scope/invites_scope.h"
#include "features/invites/screens/invite_card_sheet.h"
#include "features/invites/screens/invite_glyphs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace qb {

// The text link comes last because its callback writes to the header, body and button, which must
// exist by then. The button starts with an empty label that refresh fills.
InviteAcceptCard::InviteAcceptCard(std::function<void()> onAccepted, QWidget* parent)
    : QWidget(parent), _onAccepted(std::move(onAccepted)), _header(new SheetCardHeader({}, std::nullopt, true)),
      _body(mutedInviteText()), _pasteButton(new KitButton(KitButton::Variant::primary, QString())),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* rows = inviteCardColumn(this);
    rows->addWidget(_header);
    rows->addSpacing(kInviteHeaderGap);
    rows->addWidget(_body);
    rows->addSpacing(kInviteRowGap);
    rows->addWidget(_pasteButton);
    _pasteButton->setLeading(new KitIcon(InviteGlyphs::paste, 16));
    _pasteButton->setObjectName(QStringLiteral("paste"));
    _pasteButton->setOnPressed([this] { _paste(); });
}

void InviteAcceptCard::refresh()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    _header->setTexts(InvitesTexts::iWasInvited(language), {});
    _body->setText(InvitesTexts::acceptBody(language));
    // The cast is unchecked: it relies on the button's label being a KitText, so a button built
    // with another kind of label would break here.
    static_cast<KitText*>(_pasteButton->label())->setText(InvitesTexts::pasteFromClipboard(language));
}

void InviteAcceptCard::_paste()
{
    if (_busy)
        return;
    // Set before the coroutine starts, so a second press cannot slip in between.
    _busy = true;
    spawnDetached(paste(this), QStringLiteral("accept invite"));
}

QCoro::Task<> InviteAcceptCard::paste(QPointer<InviteAcceptCard> card)
{
    QCoro::Task<bool> accepting = _acceptInviteFromClipboard(card.data());
    const bool accepted = co_await std::move(accepting);
    if (!card)
        co_return;
    // Cleared before the result is looked at, so after a failure or an empty clipboard the button
    // works again.
    card->_busy = false;
    if (!accepted)
        co_return;
    // The callback runs before the sheets are closed, while the card is still on screen.
    if (card->_onAccepted)
        card->_onAccepted();
    completeSheetFlow(card);
}

QCoro::Task<bool> InviteAcceptCard::_acceptInviteFromClipboard(QPointer<QWidget> context)
{
    if (!context)
        co_return false;
    // Read once, before the wait, so the toasts of this attempt keep the language it began in.
    const Language language = AppLocalizationsScope::languageAt(context);
    const std::optional<InviteLink> link = InviteLink::parseText(QGuiApplication::clipboard()->text());
    if (!link) {
        showInviteToast(context, InvitesTexts::noInviteInClipboard(language));
        co_return false;
    }
    QCoro::Task<bool> accepting = InvitesScope::scopeControllerOf(context).acceptInvite(link->token);
    const bool accepted = co_await std::move(accepting);
    // False here does not mean the invite was refused: the request may have succeeded, but no
    // widget is left to show it on.
    if (!context)
        co_return false;
    if (!accepted) {
        showErrorToast(context, InvitesTexts::acceptFailed(language));
        co_return false;
    }
    // Detached, so the toast and the result do not wait for the haptic feedback.
    spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("invite accepted"));
    showInviteToast(context, InvitesTexts::accepted(language));
    co_return true;
}

} // namespace qb
