/*
 * Builds the card that creates an invite and drives the request behind it. The dial reports each
 * new limit into _limit, and a press on the button goes through _create to the coroutine create,
 * which waits for the controller's answer. A failure shows a toast and leaves the card usable; a
 * success closes the sheets and shares the link. refresh rewrites the texts and the busy look
 * whenever the invites state or the language changes.
 */
#include "features/invites/screens/invite_create_card.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/invites/invites_texts.h"
#include "features/invites/screens/invite_card_sheet.h"
#include "features/invites/screens/invite_glyphs.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "platform/share_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kCreateLoaderSize = 16;

} // namespace

// The dial does not report its starting value, so the 1 passed to it has to equal the initial
// value of _limit. The scope links are declared after the widgets, so what refresh touches exists
// before either link can call it.
InviteCreateCard::InviteCreateCard(QWidget* parent)
    : QWidget(parent), _header(new SheetCardHeader({}, std::nullopt, true)), _explanation(mutedInviteText()),
      _dial(new InviteLimitDial([this](std::optional<int> limit) { _limit = limit; }, 1)),
      _button(new KitButton(KitButton::Variant::primary, QString())), _icon(new KitIcon(InviteGlyphs::invite, 16)),
      _loader(new WaveformLoader(kCreateLoaderSize)),
      _invites(this, &InvitesScope::stateChanged, [this](InvitesScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* rows = inviteCardColumn(this);
    rows->addWidget(_header);
    rows->addSpacing(kInviteHeaderGap);
    auto* explanation = new QHBoxLayout;
    explanation->setSpacing(8);
    explanation->addWidget(new KitIcon(InviteGlyphs::limit, InviteGlyphs::size), 0, Qt::AlignTop);
    explanation->addWidget(_explanation, 1);
    rows->addLayout(explanation);
    rows->addSpacing(kInviteRowGap);
    rows->addWidget(_dial);
    rows->addSpacing(kInviteRowGap);
    rows->addWidget(_button);

    _button->setLeading(busyLeading(_icon, _loader));
    _button->setObjectName(QStringLiteral("createAndShare"));
    _button->setOnPressed([this] { _create(); });
}

void InviteCreateCard::refresh()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    _header->setTexts(InvitesTexts::inviteAFriend(language), {});
    _explanation->setText(InvitesTexts::howManyPeople(language));
    static_cast<KitText*>(_button->label())->setText(InvitesTexts::createAndShare(language));
    // Without a scope nothing counts as being created, and the button stays enabled.
    const InvitesScope* scope = _invites.get();
    const bool creating = scope && scope->state().isCreating;
    _button->setEnabled(!creating);
    showBusy(_icon, _loader, creating);
}

void InviteCreateCard::_create()
{
    if (_busy)
        return;
    _busy = true;
    // The limit is taken at the press, so turning the dial during the wait does not alter the
    // request.
    spawnDetached(create(this, _limit ? std::optional<qint64>(*_limit) : std::nullopt),
                  QStringLiteral("create invite"));
}

QCoro::Task<> InviteCreateCard::create(QPointer<InviteCreateCard> card, std::optional<qint64> limit)
{
    QCoro::Task<std::optional<PendingInvite>> creating = InvitesScope::scopeControllerOf(card).createInvite(limit);
    const std::optional<PendingInvite> invite = co_await std::move(creating);
    // The card can be destroyed during the wait; then neither toast nor share sheet follows.
    if (!card)
        co_return;
    // Cleared before either outcome, so a failed attempt can be repeated.
    card->_busy = false;
    if (!invite) {
        showErrorToast(card, InvitesTexts::createFailed(AppLocalizationsScope::languageAt(card)));
        co_return;
    }
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("invite created"));
    completeSheetFlow(card);
    // Uses only the invite kept in the coroutine's own frame, since the card may go away with its
    // sheet.
    co_await ShareSheet::current().shareText(invite->link);
}

} // namespace qb
