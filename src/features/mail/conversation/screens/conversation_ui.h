#pragma once

#include "core/app/theme/theme_scope.h"
#include "features/mail/conversation/scope/conversation_scope.h"
#include "features/mail/conversation/screens/conversation_row.h"
#include "features/mail/models/correspondent.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/view_padding_scope.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <stop_token>

namespace qb {

class ComposeBar;
class ContextCapsule;
class EmptyState;
class JumpToLatestButton;
class ScrollScaffold;
class StateAction;
class StatePhaseView;

using LetterRows = KeyedRows<ConversationRow, ConversationRowView>;

// The body of a conversation's page: the letters by day in a list that starts at the newest, the reply
// chain shown over them, the scroll to a letter with its highlight, the jump back to the newest letter,
// the empty view, and the composer paths with the reaction sheet. Later visits of the mail tab refresh
// the conversation.
class ConversationUI : public QWidget {
    Q_OBJECT
public:
    static constexpr double jumpThreshold = 400;
    static constexpr double scrollAlignment = 0.3;
    static constexpr int highlightMs = 1600;

    explicit ConversationUI(Correspondent correspondent, QWidget* parent = nullptr);
    ~ConversationUI() override;

    // The letter asked for a reaction and the one marked as waiting for the correspondent's: the newest
    // received and the newest sent letter, each only while it has no reaction; none in the own thread.
    static std::optional<QString> reactPromptId(const QList<ConversationItem>& items, bool ownThread);
    static std::optional<QString> awaitingId(const QList<ConversationItem>& items, bool ownThread);

    void enterChain(const ConversationItem& letter);
    void exitChain();
    void scrollToLetter(const QString& id);
    void jumpToLatest();
    // The newest letter's id, none without letters.
    std::optional<QString> newestLetterId() const;
    // When the newest letter is now one the user sent and not `newestBefore`, scrolls the list to it: the
    // user's own send shows, wherever they had scrolled.
    void showOwnLetterAfter(const std::optional<QString>& newestBefore);

    const std::optional<QString>& chainRoot() const { return _chainRoot; }
    const std::optional<QString>& highlightedId() const { return _highlighted; }
    bool showJump() const { return _showJump; }
    ScrollController& scrollController() { return _scroll; }
    StatePhaseView* body() const { return _body; }
    // The list while letters are shown.
    LetterRows* rows() const { return _rows; }
    // The letter's view while it is built.
    ThreadLetter* letterFor(const QString& id) const;
    ContextCapsule* capsule() const { return _capsule; }
    JumpToLatestButton* jumpButton() const { return _jump; }
    ComposeBar* composeBar() const { return _bar; }
    ScrollScaffold* scaffold() const { return _scaffold; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    QList<ConversationRow> rowsOf(const QList<ConversationItem>& items);
    ThreadLetter::Fields fieldsOf(const ConversationItem& letter, const QHash<QString, const ConversationItem*>& byId,
                                  const std::optional<QString>& promptId, const std::optional<QString>& waitingId);
    bool inChain(const ConversationItem& letter) const;
    QWidget* makeList();
    QWidget* makeEmpty();
    void relabelEmpty();
    void onScroll();
    void placeChrome();
    void replyTo(const ConversationItem& letter);
    void forward(const ConversationItem& letter);
    void openReactionSheet(const ConversationItem& letter);
    static QCoro::Task<> clearHighlight(QPointer<ConversationUI> self, int generation, std::stop_token stop);
    // Relabels when the day is no longer the one the labels count from: today's letters become yesterday's.
    void lookAtTheDay();

    Correspondent _correspondent;
    ScrollController _scroll;
    std::optional<QString> _chainRoot;
    std::optional<QString> _highlighted;
    int _highlightGeneration = 0;
    // Stops the pending highlight timer: a new highlight replaces it and the page's end cancels it.
    std::stop_source _highlightTimer;
    // The day the labels count from.
    QDate _labelledDay;
    bool _showJump = false;
    bool _hasLetters = false;
    StatePhaseView* _body;
    QPointer<LetterRows> _rows;
    // The empty view while it is shown, relabelled in place on a language change.
    QPointer<EmptyState> _empty;
    QPointer<StateAction> _emptyAction;
    QWidget* _chrome;
    QWidget* _capsuleLayer;
    ContextCapsule* _capsule;
    JumpToLatestButton* _jump;
    ComposeBar* _bar;
    ScrollScaffold* _scaffold;
    QWidget* _back;
    ScopeLink<ConversationScope> _state;
    ScopeLink<AppLocalizationsScope> _texts;
    // The letters take their looks from the theme: a page made before it is placed under one (its state
    // may arrive first) applies once it is.
    ScopeLink<ThemeScope> _theme;
    // The room under the letters and the bar's place follow the bottom padding: narrowed from master and
    // detail, the page comes to lie over the tab bar.
    ScopeLink<ViewPaddingScope> _padding;
};

} // namespace qb
