/*
 * Declares the list of recipient rows together with the links that keep it up to date. Members are
 * initialised in declaration order, so the widgets exist before the scope links whose callbacks
 * use them.
 */
#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/composer/scope/composer_scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace qb {

class ComposerSending;
class DuplicateNote;
class NewPersonActionRow;
class RecipientRow;
class SendButton;

// The recipients to choose from: You, every friend in the composer's order, the new-person action, the
// duplicate note and the send button.
class RecipientsList : public QWidget {
    Q_OBJECT
public:
    explicit RecipientsList(QWidget* parent = nullptr);

    RecipientRow* selfRow() const { return _self; }
    const QList<RecipientRow*>& friendRows() const { return _friends; }
    NewPersonActionRow* newPerson() const { return _newPerson; }
    DuplicateNote* duplicateNote() const { return _note; }
    SendButton* sendButton() const { return _send; }

private:
    void attach(ComposerScope& scope);
    void refresh();
    void rebuildFriends(const QList<Correspondent>& friends);
    [[nodiscard]] static QCoro::Task<> _inviteNewPerson(QPointer<RecipientsList> self);

    QVBoxLayout* _friendColumn;
    RecipientRow* _self;
    QList<RecipientRow*> _friends;
    // The friends the present rows were built from, without the user; refresh() compares against
    // it to decide on a rebuild.
    QList<Correspondent> _shownFriends;
    NewPersonActionRow* _newPerson;
    DuplicateNote* _note;
    SendButton* _send;
    // Turns null if the sending object is destroyed, and refresh() then counts only the state's
    // own submitting flag.
    QPointer<ComposerSending> _sending;
    QMetaObject::Connection _busyConnection;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
    // Stays last: attach() calls refresh(), which reads the two links above.
    ScopeLink<ComposerScope> _controller;
};

} // namespace qb
