#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/composer/scope/composer_scope.h"
#include "features/composer/screens/track_shelf.h"

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qb {

class AddressLine;
class FilledMedia;
class KitButton;
class KitIconButton;
class KitText;
class KitTextField;
class NoteField;
class ReplyContext;
class SendButton;
class TextFieldController;
class VibeZone;
class WaveformLoader;

// The letter laid out from the composer's state. Without a media: the title, the reply line, the input
// with its loader or paste button, the error line and the shelf. With one: the reply line, the media
// card, the vibe and the note. Then the address line once someone is chosen (or the choice is locked)
// and, with a media, the send button or the way to choose recipients.
class LetterBody : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        TrackShelf::Callbacks shelf;
        std::function<void()> paste;
        std::function<void()> openRecipients;
        std::function<void()> clearMedia;
    };

    LetterBody(TextFieldController* input, Callbacks callbacks, QWidget* parent = nullptr);

    KitText* title() const { return _title; }
    ReplyContext* replyContext() const { return _reply; }
    KitTextField* field() const { return _field; }
    KitIconButton* pasteButton() const { return _paste; }
    WaveformLoader* resolving() const { return _resolving; }
    KitText* errorLine() const { return _errorLine; }
    TrackShelf* shelf() const { return _shelf; }
    FilledMedia* mediaCard() const { return _card; }
    VibeZone* vibe() const { return _vibe; }
    NoteField* note() const { return _note; }
    AddressLine* addressLine() const { return _address; }
    SendButton* sendButton() const { return _send; }
    KitButton* chooseButton() const { return _choose; }

private:
    void apply(const ComposerState& state);
    void relabel(Language language);
    void placeMedia(const ComposerState& state);

    Callbacks _callbacks;
    std::optional<ComposerState> _state;
    QVBoxLayout* _column;
    KitText* _title;
    ReplyContext* _reply;
    KitTextField* _field;
    KitIconButton* _paste;
    WaveformLoader* _resolving;
    KitText* _errorLine;
    TrackShelf* _shelf;
    QWidget* _mediaPart;
    QVBoxLayout* _mediaColumn;
    FilledMedia* _card = nullptr;
    std::optional<Media> _cardMedia;
    bool _cardLocked = false;
    VibeZone* _vibe = nullptr;
    NoteField* _note = nullptr;
    AddressLine* _address;
    SendButton* _send;
    KitButton* _choose;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
};

} // namespace qb
