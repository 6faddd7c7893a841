#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/context_actions/context_menu_action.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondent.h"
#include "toolkit/timed_animation.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class ContentEffect;
class ContextActionsRegion;
class GhostReactionReply;
class KitIcon;
class LetterBubble;
class ReactionReply;
class ReplyQuote;
class TrackLine;

// One letter of a conversation, drawn from what the screen decides: the bubble on the sender's side
// (the quote of the letter it answers, the track, the note or what stands for a removed one), under it
// the reaction chip or the ghost chip that asks for one, and the "Waiting" line. It offers the letter's
// context actions; outside a shown reply chain it fades and a tap anywhere leaves the chain.
class ThreadLetter : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 480;
    static constexpr int sidePadding = 8;
    static constexpr int chipOverlap = 10;
    static constexpr qreal dimmedOpacity = 0.15;

    struct Fields {
        ConversationItem letter;
        Correspondent correspondent = {};
        std::optional<ConversationItem> repliedLetter = {};
        bool highlighted = false;
        bool dimmed = false;
        bool awaiting = false;
        bool prompt = false;
        std::function<void()> onShowChain = {};
        std::function<void()> onExitChain = {};
        std::function<void()> onReply = {};
        std::function<void()> onForward = {}; // received letters only
        std::function<void()> onReact = {};   // received letters outside the own thread only
    };

    explicit ThreadLetter(Fields fields, QWidget* parent = nullptr);
    ~ThreadLetter() override;

    void setFields(Fields fields);
    const Fields& fields() const { return _fields; }

    // The context actions the letter offers now, in order.
    QList<ContextMenuAction> menuActions() const;

    LetterBubble* bubble() const { return _bubble; }
    ReplyQuote* quote() const { return _quote; }
    TrackLine* track() const { return _track; }
    // The note's quote or the removed notice, or none.
    QWidget* note() const { return _note; }
    ReactionReply* chip() const { return _chip; }
    GhostReactionReply* ghost() const { return _ghost; }
    QWidget* waiting() const { return _waiting; }
    KitIcon* waitingGlyph() const { return _clock; }
    ContextActionsRegion* region() const { return _region; }
    // What takes taps, keys and focus while the letter is dimmed.
    QWidget* shield() const;
    ContentEffect* effect() const { return _effect; }
    ContentEffect* chipEffect() const { return _chipEffect; }
    bool isSent() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Body;
    class Shield;
    struct Geometry;

    void rebuild();
    void describe(Language language);
    // The colours the theme gives: the bubble's fill, the vibe mark's ground and the waiting glyph.
    void refreshFill();
    void follow(bool wasDimmed, std::optional<Reaction> reactionBefore);
    Geometry measure(int width) const;
    void place();

    Fields _fields;
    Body* _body;
    ContextActionsRegion* _region;
    Shield* _shield;
    LetterBubble* _bubble;
    ReplyQuote* _quote = nullptr;
    TrackLine* _track = nullptr;
    QWidget* _note = nullptr;
    ReactionReply* _chip = nullptr;
    GhostReactionReply* _ghost = nullptr;
    QWidget* _waiting = nullptr;
    KitIcon* _clock = nullptr;
    ContentEffect* _effect;
    ContentEffect* _chipEffect = nullptr;
    bool _rebuilding = false;
    // Built while hidden, and not placed since.
    bool _unplaced = false;
    TimedAnimation _dim;
    TimedAnimation _entry;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<TrackLensScope> _lens;
};

} // namespace qb
