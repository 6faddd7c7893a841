/*
 * Builds the recipients sheet as a header above a phase view and keeps both current: a language
 * change rewrites the title, and a composer state change picks the phase. The base constructor
 * creates both widgets, so the members then find them by searching the child tree.
 */
#include "features/composer/screens/recipients_card.h"

#include "core/utils/async/spawn_detached.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/widget_texts.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/card_column.h"
#include "features/composer/screens/recipients_list.h"

#include <QEvent>

namespace qb {

namespace {

// The list serves the empty phase too: the user's own row is always there to choose.
StatePhaseView::Children phasesOf(RecipientsCard* card)
{
    // The card's pointer arrives here before its base class is constructed, so it may only be
    // captured; the language and the controller are looked up when a callback runs.
    return {
        .content = [] { return new RecipientsList; },
        .empty = [] { return new RecipientsList; },
        .failureTitle = [card] { return ComposerTexts::recipientsFailed(AppLocalizationsScope::languageAt(card)); },
        .retryLabel = [card] { return WidgetTexts::retry(AppLocalizationsScope::languageAt(card)); },
        .retry = [card] { spawnDetached(ComposerScope::scopeControllerOf(card).init(), QStringLiteral("recipients")); },
    };
}

} // namespace

RecipientsCard::RecipientsCard(QWidget* parent)
    : AppSheetBody(true, QMarginsF(inset, inset, inset, inset),
                   cardColumn(new SheetCardHeader({}, std::nullopt, true), new StatePhaseView(phasesOf(this)), 16),
                   parent),
      _header(child()->findChild<SheetCardHeader*>()), _phases(child()->findChild<StatePhaseView*>()),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) {
                 _header->setTexts(ComposerTexts::to(scope.localizations().language()), {});
             }),
      _composer(this, &ComposerScope::stateChanged, [this](ComposerScope& scope) {
          // The second argument tells whether there is at least one recipient, counting the user's
          // own entry if the list has it.
          _phases->setPhase(phaseOf(scope.state().stateType, !scope.state().recipients.isEmpty()));
      })
{
}

} // namespace qb
