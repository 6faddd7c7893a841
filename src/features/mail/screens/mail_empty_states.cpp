#include "features/mail/screens/mail_empty_states.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/state_action.h"
#include "features/mail/mail_texts.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr char32_t kSearchEmptyGlyph = LucideGlyph::searchX;
constexpr int kActionGap = 8;

} // namespace

EmptyState* emptyMailState(Language language, std::function<void(std::optional<InviteDoor>)> onInvite)
{
    auto* actions = new QWidget;
    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kActionGap);
    column->addWidget(new StateAction(MailTexts::inviteFriend(language), [onInvite] { onInvite(InviteDoor::create); }),
                      0, Qt::AlignHCenter);
    column->addWidget(new StateAction(
                          MailTexts::haveInvitation(language), [onInvite] { onInvite(InviteDoor::accept); }, true),
                      0, Qt::AlignHCenter);
    return new EmptyState({.illustration = StateIllustrationKind::mail,
                           .title = MailTexts::emptyTitle(language),
                           .body = MailTexts::emptyBody(language),
                           .action = actions});
}

EmptyState* searchEmptyState(Language language, std::function<void()> onClear)
{
    return new EmptyState({.icon = kSearchEmptyGlyph,
                           .title = MailTexts::nobodyFound(language),
                           .body = MailTexts::tryDifferentName(language),
                           .action = new StateAction(MailTexts::clearFilters(language), std::move(onClear))});
}

} // namespace qb
