#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/moderation_rule.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class KitIconButton;
class KitTextArea;
class KitTooltip;
class TextFieldController;
class TrailingSwap;

// The message line under a chosen reaction: a field on the owner's controller and the Edit or Send
// button. It edits from the start when nothing was sent, shows a sent message read-only with Edit, and
// edits again when the owner hands in a new blank message. It rebuilds only when "has text" or editing
// flips, never on every keystroke. A send from the line keeps the keyboard on its trailing button, which
// follows the swap from Send to Edit once the owner stores the message.
class MessageSection : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QPointer<TextFieldController> messageController = {};
        std::function<void()> onSend = {};
        std::optional<QString> message = {};
        std::optional<ModerationRule> messageRemoved = {};
    };

    explicit MessageSection(Fields fields, QWidget* parent = nullptr);
    ~MessageSection() override;

    // The owner's rebuild.
    void setFields(Fields fields);
    // Another letter's fields, shown as a new section would: editing unless a message was sent.
    void renew(Fields fields);

    bool hasText() const { return _hasText; }
    bool isEditing() const { return _editing; }
    bool isSent() const { return !_editing && _hasSentMessage(); }
    int rebuildCount() const { return _rebuilds; }
    KitTextArea* field() const { return _field; }
    KitIconButton* editButton() const { return _edit; }
    KitIconButton* sendButton() const { return _send; }
    // The button the swap shows now ("edit" or "send").
    QString trailingKey() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _hasSentMessage() const;
    void _onTextChanged();
    void _handleSend();
    void _startEditing();
    void rebuild(bool animated = true);
    QString hint(Language language) const;

    Fields _fields;
    bool _hasText = false;
    bool _editing = false;
    int _rebuilds = 0;
    KitTextArea* _field;
    KitIconButton* _edit;
    KitIconButton* _send;
    KitTooltip* _editTip;
    KitTooltip* _sendTip;
    TrailingSwap* _swap;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
