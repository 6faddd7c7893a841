#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/mail/models/conversation_item.h"
#include "toolkit/view_subscription.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

class AlbumArt;
class ConversationStateController;
class KitIcon;
class KitText;
class ReactionPanel;
class TappableArea;
class TextFieldController;
class VibeMark;

// The sheet in which the user reacts to a received letter: the letter's track, the reaction panel with
// its message line, and a button to answer with a track instead. It follows the conversation live, so an
// optimistic reaction, the answer and a rollback show at once; a letter a refresh took away stays as it
// was when the sheet opened.
class ReactionSheet : public QWidget {
    Q_OBJECT
public:
    ReactionSheet(ConversationStateController& controller, ConversationItem letter,
                  std::function<void()> onReplyWithTrack, QWidget* parent = nullptr);
    ~ReactionSheet() override;

    // The opened letter as the conversation holds it now, or as it was opened once it is gone.
    ConversationItem liveItem() const;

    ReactionPanel* panel() const { return _panel; }
    TappableArea* replyButton() const { return _reply; }
    AlbumArt* art() const { return _art; }
    KitText* titleText() const { return _title; }
    KitText* subtitleText() const { return _subtitle; }
    TextFieldController* messageController() const { return _messageController.get(); }
    // The header's artwork: the live letter's through the lens.
    const std::optional<QString>& shownArtwork() const { return _shownArtwork; }

private:
    void apply();
    void _handleReact(const ConversationItem& letter, Reaction reaction);
    void _sendMessage(const ConversationItem& letter);

    QPointer<ConversationStateController> _controller;
    ConversationItem _letter;
    std::unique_ptr<TextFieldController> _messageController;
    QWidget* _header;
    AlbumArt* _art = nullptr;
    std::optional<QString> _shownArtwork;
    VibeMark* _vibe;
    KitText* _title;
    KitText* _subtitle;
    ReactionPanel* _panel;
    KitIcon* _replyIcon;
    KitText* _replyLabel = nullptr;
    TappableArea* _reply;
    ViewSubscription _subscription;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<TrackLensScope> _lens;
};

} // namespace qb
