/*
 * Shows the recipients as rows and turns taps into calls on the composer's controller, never
 * changing a row's selection directly. State, language and busy changes all end in refresh(),
 * which redraws from the current state and rebuilds the friend rows only when the friends differ.
 * The new-person action is different: it selects the new person and sends at once.
 */
#include "features/composer/screens/recipients_list.h"

#include "core/utils/async/spawn_detached.h"
#include "core/widgets/tappable_area.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"
#include "features/composer/screens/composer_sending.h"
#include "features/composer/screens/duplicate_note.h"
#include "features/composer/screens/new_person_action_row.h"
#include "features/composer/screens/recipient_avatars.h"
#include "features/composer/screens/recipient_row.h"
#include "features/composer/screens/send_button.h"
#include "features/composer/screens/submit_and_close.h"

#include <QVBoxLayout>

namespace qb {

RecipientsList::RecipientsList(QWidget* parent)
    : QWidget(parent), _friendColumn(new QVBoxLayout),
      _self(new RecipientRow({}, RecipientAvatars::circleGlyph(ComposerGlyphs::self, false),
                             [this] { ComposerScope::scopeControllerOf(this).toggleSelf(); })),
      _newPerson(
          new NewPersonActionRow([this] { spawnDetached(_inviteNewPerson(this), QStringLiteral("new person")); })),
      _note(new DuplicateNote), _send(new SendButton),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); }),
      _composer(this, &ComposerScope::stateChanged, [this](ComposerScope&) { refresh(); }),
      _controller(this, &ComposerScope::controllerChanged, [this](ComposerScope& scope) { attach(scope); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _friendColumn->setContentsMargins(0, 0, 0, 0);
    _friendColumn->setSpacing(4);
    column->addWidget(_self);
    // Friends have a nested layout of their own, so rebuilt rows can simply be appended and still
    // stay between the user's row and the new-person action.
    column->addLayout(_friendColumn);
    column->addWidget(_newPerson);
    column->addSpacing(8);
    column->addWidget(_note);
    column->addSpacing(8);
    column->addWidget(_send);
}

void RecipientsList::attach(ComposerScope& scope)
{
    // Drops the link to the previous controller's sending object, so after a controller change
    // only the current one triggers refreshes.
    disconnect(_busyConnection);
    _sending = &ComposerSending::of(scope.controller());
    _busyConnection = connect(_sending, &ComposerSending::busyChanged, this, [this] { refresh(); });
    refresh();
}

void RecipientsList::refresh()
{
    const ComposerScope* scope = _composer.get();
    const AppLocalizationsScope* texts = _texts.get();
    // Several signals lead here and one scope may be found before the other; nothing is drawn
    // until both are there.
    if (!scope || !texts)
        return;
    const ComposerState& state = scope->state();
    const Language language = texts->localizations().language();
    _self->setLabel(ComposerTexts::you(language));
    _self->setSelected(state.selfSelected);
    QList<Correspondent> friends = state.recipients;
    // The user has the fixed row at the top and must not appear again among the friends.
    friends.removeIf([](const Correspondent& person) { return person.isSelf; });
    // A mere selection change keeps the widgets. After this step the rows match the friends in
    // length and order, which the index loop below relies on.
    if (friends != _shownFriends)
        rebuildFriends(friends);
    for (qsizetype i = 0; i < _friends.size(); ++i)
        _friends[i]->setSelected(state.selectedRecipientIds.contains(friends[i].id));
    const bool sending = state.isSubmitting || (_sending && _sending->busy());
    // The first flag needs attached media and no send under way; the second is true only during a
    // send that includes the new person.
    _newPerson->setState(state.media.has_value() && !sending, sending && state.newPersonSelected);
}

void RecipientsList::rebuildFriends(const QList<Correspondent>& friends)
{
    qDeleteAll(_friends);
    _friends.clear();
    for (const Correspondent& person : friends) {
        // The tap outlives this loop, so it captures its own copy of the id.
        const QString id = person.id;
        auto* row = new RecipientRow(person.displayName(), RecipientAvatars::correspondent(person),
                                     [this, id] { ComposerScope::scopeControllerOf(this).toggleRecipient(id); });
        _friendColumn->addWidget(row);
        _friends.append(row);
    }
    _shownFriends = friends;
}

// Static and given a guarded pointer because the list can be destroyed while the send is awaited.
QCoro::Task<> RecipientsList::_inviteNewPerson(QPointer<RecipientsList> self)
{
    ComposerScope& scope = ComposerScope::scopeControllerOf(self);
    // Checked before the toggle, so a press during a send leaves the selection alone.
    if (ComposerSending::of(scope.controller()).busy())
        co_return;
    // Remembers whether this press makes the selection. If the new person was already selected, a
    // failed send leaves that as it was; otherwise the toggle is undone below.
    const bool wasSelected = scope.state().newPersonSelected;
    if (!wasSelected)
        scope.toggleNewPerson();
    auto sending = submitAndClose(self);
    const bool sent = co_await std::move(sending);
    if (!sent && !wasSelected && self)
        ComposerScope::scopeControllerOf(self).toggleNewPerson();
}

} // namespace qb
