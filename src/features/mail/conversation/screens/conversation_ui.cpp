/*
 * Shows one conversation as a list of letters, or its loading, failed or empty state, with the
 * capsule, the compose bar and the jump button laid over it. Changes of state, theme, padding,
 * chain, highlight and day, and scrolling past the jump threshold, all lead to apply(), which sets
 * the phase, brings the rows up to date and adjusts the controls. The scope lists letters newest
 * first, and rowsOf turns them round for display. The chain root, the highlighted id and the jump
 * flag live here and not in the scope, so code that changes one must call apply() for it to show.
 */
#include "features/mail/conversation/screens/conversation_ui.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_context.h"
#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/scroll/screen_header_back_button.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/scroll/waveform_refresh_control.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/state_phase_view.h"
#include "features/bottom_bar/scope/visit_boundary.h"
#include "features/mail/conversation/screens/compose_bar.h"
#include "features/mail/conversation/screens/context_capsule.h"
#include "features/mail/conversation/screens/conversation_composer.h"
#include "features/mail/conversation/screens/jump_to_latest_button.h"
#include "features/mail/conversation/screens/reaction_sheet.h"
#include "features/mail/mail_texts.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_reveal.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"
#include "toolkit/wall_clock_follower.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kRoomAboveBar = 24;
constexpr int kCapsuleBelowLine = 8;
constexpr int kJumpEndInset = 16;
constexpr int kJumpAboveZone = 32;
constexpr int kBarSideInset = 16;
constexpr int kBarAboveInset = 12;
constexpr double kEstimatedLetterHeight = 120;

// The root of the chain the letter belongs to: its root, else the letter it answers.
std::optional<QString> chainRootOf(const ConversationItem& letter)
{
    if (letter.rootId)
        return letter.rootId;
    if (letter.replyTo)
        return letter.replyTo->shareId;
    // A letter that answers nothing has no chain, and enterChain then does nothing.
    return std::nullopt;
}

// Only the newest letter of the given direction counts. If it already has a reaction the result is
// empty, even when an older letter has none.
std::optional<QString> newestWithoutReaction(const QList<ConversationItem>& items, ConversationDirection direction)
{
    for (const ConversationItem& item : items) {
        if (item.direction == direction)
            return item.reaction ? std::nullopt : std::optional(item.id);
    }
    return std::nullopt;
}

// Waits for the sheet and drops its answer, which gives spawnDetached a task without a value.
QCoro::Task<> showSheet(QWidget* from, std::function<QWidget*(std::function<void(bool)>)> build)
{
    QCoro::Task<std::optional<bool>> shown = showAppSheet<bool>(from, std::move(build));
    co_await std::move(shown);
}

} // namespace

ConversationUI::ConversationUI(Correspondent correspondent, QWidget* parent)
    : QWidget(parent), _correspondent(std::move(correspondent)), _scroll(0.0, this),
      _state(this, &ConversationScope::stateChanged, [this](ConversationScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { relabelEmpty(); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { apply(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { apply(); })
{
    // The view makes its list or empty state through these callbacks when a phase calls for it,
    // which is why other methods check _rows and _empty before using them.
    _body = new StatePhaseView(
        {.content = [this] { return makeList(); },
         .empty = [this] { return makeEmpty(); },
         .failureTitle =
             [this] { return MailTexts::failedToLoadConversation(AppLocalizationsScope::languageAt(this)); },
         .retryLabel = [this] { return MailTexts::retry(AppLocalizationsScope::languageAt(this)); },
         .retry =
             [this] {
                 if (ConversationScope* scope = maybeScopeOf<ConversationScope>(this))
                     spawnDetached(scope->loadConversation(), QStringLiteral("load conversation"));
             }});

    _chrome = new QWidget;
    // The chrome has no layout of its own, so its resizes are watched and its children placed by
    // hand in placeChrome.
    _chrome->installEventFilter(this);
    // The capsule has a layer of its own: where it takes no pointer input (the own thread) that layer lets
    // the pointer through to the letters, and the capsule still shows.
    _capsuleLayer = new QWidget;
    _capsule = new ContextCapsule(
        _correspondent, [this] { exitChain(); },
        [this] { composeThenRefresh(this, ComposerIntent::toCorrespondent(_correspondent.id)); }, _capsuleLayer);
    // The capsule changes size step by step during its fade, and its layer's mask has to follow
    // along with its geometry.
    connect(_capsule, &ContextCapsule::sizeHintChanged, this, &ConversationUI::placeChrome);
    _jump = new JumpToLatestButton([this] { jumpToLatest(); }, _chrome);
    _bar = new ComposeBar(_correspondent, _chrome);
    // Stays hidden until apply() finds letters; the empty state has a send button of its own.
    _bar->hide();

    // The letters scroll on the screen's own controller: the scaffold's stays unattached, so its
    // scroll-to-top button never shows here.
    _back = new ScreenHeaderBackButton;
    _scaffold = new ScrollScaffold(
        {.hideScrollToTop = true, .body = _body, .backButton = _back, .overlays = {_chrome, _capsuleLayer}});
    auto* visits = new VisitBoundary(
        ShellTab::mail, [this] { refreshConversation(this); }, {}, _scaffold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(visits);

    connect(&_scroll, &ScrollController::changed, this, &ConversationUI::onScroll);
    new WallClockFollower(this, [this] { lookAtTheDay(); });
}

ConversationUI::~ConversationUI()
{
    // Asks the sleeping highlight task to stop, so it does not wait out its time for a page that
    // is going away.
    _highlightTimer.request_stop();
}

// Picks the received letter that is to carry the prompt to react. The own thread has none, as
// there the user would be reacting to themselves.
std::optional<QString> ConversationUI::reactPromptId(const QList<ConversationItem>& items, bool ownThread)
{
    return ownThread ? std::nullopt : newestWithoutReaction(items, ConversationDirection::received);
}

// The counterpart for sent letters: the newest one, while the other person has not reacted to it.
std::optional<QString> ConversationUI::awaitingId(const QList<ConversationItem>& items, bool ownThread)
{
    return ownThread ? std::nullopt : newestWithoutReaction(items, ConversationDirection::sent);
}

// Brings the whole page in line with the scope and the view state. It runs after many kinds of
// change, so it has to give the same result when called twice in a row.
void ConversationUI::apply()
{
    // Scope and theme come through separate links, so a call that finds one of them still absent
    // is dropped; the other link's callback runs this again.
    const ConversationScope* scope = _state.get();
    if (!scope || !_theme.get())
        return;
    const ConversationState& state = scope->state();
    _hasLetters = state.hasData();
    StatePhase phase = StatePhase::content;
    // Letters already on hand win over the state's type: a refresh that is loading or has failed
    // leaves the list up.
    if (!_hasLetters) {
        phase = state.stateType == StateType::loading   ? StatePhase::loading
                : state.stateType == StateType::failure ? StatePhase::failure
                                                        : StatePhase::empty;
    }
    // Noted before setPhase, which may run makeList and replace _rows. The old pointer is only
    // compared afterwards, not followed.
    const LetterRows* listed = _rows;
    _body->setPhase(phase);
    // A list the phase just made holds the letters already.
    if (_rows && _rows == listed)
        _rows->apply(rowsOf(state.items));
    _bar->setVisible(_hasLetters);
    // While a chain is shown the jump button stays away, however far the list is scrolled.
    _jump->setShown(_hasLetters && _showJump && !_chainRoot);
    _capsule->setChainMode(_chainRoot.has_value());
    placeChrome();
}

// With root R, the chain holds R itself, the letters whose rootId is R and those that answer R
// directly; the rest are dimmed. With no chain shown each letter counts as inside, so nothing is
// dimmed.
bool ConversationUI::inChain(const ConversationItem& letter) const
{
    if (!_chainRoot)
        return true;
    return letter.id == *_chainRoot || letter.rootId == _chainRoot ||
           (letter.replyTo && letter.replyTo->shareId == *_chainRoot);
}

ThreadLetter::Fields ConversationUI::fieldsOf(const ConversationItem& letter,
                                              const QHash<QString, const ConversationItem*>& byId,
                                              const std::optional<QString>& promptId,
                                              const std::optional<QString>& waitingId)
{
    const bool received = letter.direction == ConversationDirection::received;
    std::optional<ConversationItem> replied;
    // The answered letter is quoted only if it is among the loaded ones; otherwise repliedLetter
    // stays empty although replyTo is set.
    if (letter.replyTo) {
        if (const ConversationItem* found = byId.value(letter.replyTo->shareId))
            replied = *found;
    }
    // The callbacks keep a copy of the letter, since a later state may replace the list this
    // reference points into. An unset highlight, prompt or waiting id equals no letter's id, so
    // those flags are then false.
    ThreadLetter::Fields fields{.letter = letter,
                                .correspondent = _correspondent,
                                .repliedLetter = std::move(replied),
                                .highlighted = _highlighted == letter.id,
                                .dimmed = !inChain(letter),
                                .awaiting = waitingId == letter.id,
                                .prompt = promptId == letter.id,
                                .onShowChain = [this, letter] { enterChain(letter); },
                                .onExitChain = [this] { exitChain(); },
                                .onReply = [this, letter] { replyTo(letter); }};
    // Forwarding is offered for received letters, reacting only for those from somebody else; in
    // the other cases the callback stays unset.
    if (received)
        fields.onForward = [this, letter] { forward(letter); };
    if (received && !_correspondent.isSelf)
        fields.onReact = [this, letter] { openReactionSheet(letter); };
    return fields;
}

QList<ConversationRow> ConversationUI::rowsOf(const QList<ConversationItem>& items)
{
    // Holds pointers into `items`, so it is good only while that list is unchanged; fieldsOf
    // copies out what it needs.
    QHash<QString, const ConversationItem*> byId;
    for (const ConversationItem& item : items)
        byId.insert(item.id, &item);
    const std::optional<QString> promptId = reactPromptId(items, _correspondent.isSelf);
    const std::optional<QString> waitingId = awaitingId(items, _correspondent.isSelf);

    // Top to bottom: the oldest day first, each day's label over its letters, the newest at the bottom.
    // A day's letters that are not neighbours in the list form groups of their own.
    QList<ConversationRow> rows;
    // At worst each letter opens a group with its own label, and two space rows are added: 5
    // letters make at most 12 rows.
    rows.reserve(items.size() * 2 + 2);
    const QDate today = Clock::current().now().toLocal().date();
    // Remembers which day the labels were counted from, for lookAtTheDay to compare.
    _labelledDay = today;
    rows.append({.kind = ConversationRow::Kind::space,
                 .key = QStringLiteral("space-top"),
                 .space = WindowChromeContext::chromeContentTop(this)});
    QDate day;
    // Walks from the oldest letter to the newest. Items Tue-2, Tue-1, Mon become a Monday label,
    // Mon, a Tuesday label, Tue-1 and then Tue-2, which alone has a gap above it.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const ConversationItem& item = items.at(i);
        const QDate itemDay = item.timestamp.toLocal().date();
        // The first turn is recognised by its index, because `day` holds no date yet.
        const bool opensGroup = i == items.size() - 1 || itemDay != day;
        if (opensGroup) {
            day = itemDay;
            // The key is built from the group's first letter and not from the date: one date can
            // open several groups, and their labels need different keys.
            rows.append({.kind = ConversationRow::Kind::day,
                         .key = QStringLiteral("day-") + item.id,
                         .day = day,
                         .today = today});
        }
        rows.append({.kind = ConversationRow::Kind::letter,
                     .key = item.id,
                     .letter = fieldsOf(item, byId, promptId, waitingId),
                     .gapAbove = !opensGroup});
    }
    // Leaves room for the bar and its surroundings below the newest letter. The bar's top edge
    // lies 12 px above the inset and the tap zone, and this row is 24 px more than those two, so
    // 12 px remain between letter and bar.
    rows.append({.kind = ConversationRow::Kind::space,
                 .key = QStringLiteral("space-bottom"),
                 .space = ViewPaddingScope::of(this).bottom() + AppThemeContext::tapZone(this) + kRoomAboveBar});
    return rows;
}

QWidget* ConversationUI::makeList()
{
    // The list grows upwards: offset 0 is its bottom end with the newest letter, and larger
    // offsets lie further back in time. onScroll and jumpToLatest count on this.
    auto* view = new ScrollView(AxisDirection::up);
    // Not a Tab stop of its own: Tab reads the letters, and the keys that scroll reach the view from them.
    view->setFocusPolicy(Qt::ClickFocus);
    view->setController(&_scroll);
    view->setPhysics(std::make_shared<BouncingScrollPhysics>());
    auto* rows =
        new LetterRows([](const ConversationRow& row) { return row.key; },
                       [](const ConversationRow& row) { return new ConversationRowView(row); }, kEstimatedLetterHeight);
    rows->showViewFirst();
    view->setContent(rows);
    _rows = rows;
    // Filled here because apply() passes over a list that was made during its own setPhase call.
    if (const ConversationScope* scope = _state.get())
        rows->apply(rowsOf(scope->state().items));
    return view;
}

QWidget* ConversationUI::makeEmpty()
{
    const bool own = _correspondent.isSelf;
    _emptyAction = new StateAction({}, [this, own] {
        composeThenRefresh(this,
                           own ? ComposerIntent::toYourself() : ComposerIntent::toCorrespondent(_correspondent.id));
    });
    _empty = new EmptyState({.illustration = own ? StateIllustrationKind::saved : StateIllustrationKind::conversation,
                             .action = _emptyAction});
    // Sets the first texts by the same path as a language change. Both pointers must be assigned
    // by now, or it would return without doing anything.
    relabelEmpty();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // Keeps the content clear of the window chrome, as the top space row does for the list.
    column->setContentsMargins(0, int(WindowChromeContext::chromeContentTop(this)), 0, 0);
    column->addWidget(_empty, 1);

    auto* view = new ScrollView(AxisDirection::down);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setController(&_scroll);
    view->setPhysics(std::make_shared<BouncingScrollPhysics>());
    view->setRefreshControl(new WaveformRefreshControl(
        [this]() -> QCoro::Task<> { return ConversationScope::scopeControllerOf(this).refresh(); }));
    view->setContent(content);
    return view;
}

void ConversationUI::relabelEmpty()
{
    // The language may arrive or change while no empty state has been made.
    if (!_empty || !_emptyAction)
        return;
    const Language language = AppLocalizationsScope::languageAt(this);
    const bool own = _correspondent.isSelf;
    _empty->setTitle(own ? MailTexts::savedTracksTitle(language) : MailTexts::startWithSongTitle(language));
    _empty->setBody(own ? MailTexts::savedTracksBody(language) : MailTexts::startWithSongBody(language));
    _emptyAction->setText(own ? MailTexts::sendToYourself(language) : MailTexts::sendFirstTrack(language));
}

// Gives null when there is no list or when the list has no row widget for this id.
ThreadLetter* ConversationUI::letterFor(const QString& id) const
{
    if (!_rows)
        return nullptr;
    auto* row = _rows->rowFor(id);
    return row ? row->letter() : nullptr;
}

// Works as a switch: asking for the chain that is already shown leaves it, and asking for another
// moves straight to that one.
void ConversationUI::enterChain(const ConversationItem& letter)
{
    const std::optional<QString> root = chainRootOf(letter);
    if (!root)
        return;
    if (root == _chainRoot) {
        exitChain();
        return;
    }
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("enter chain"));
    _chainRoot = root;
    // Needed although scrollToLetter applies too, because that returns early when the root's row
    // is not built and the dimming would then not appear.
    apply();
    scrollToLetter(*root);
}

// Does nothing without a chain, so the haptic tap comes only with a real change.
void ConversationUI::exitChain()
{
    if (!_chainRoot)
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("exit chain"));
    _chainRoot.reset();
    apply();
}

void ConversationUI::scrollToLetter(const QString& id)
{
    // A letter far out of the built range has no place to scroll to.
    if (!_rows || !_rows->widgetFor(id))
        return;
    _rows->scrollToKey(id, scrollAlignment, ScrollReveal::duration);
    _highlighted = id;
    // Numbers each highlight so that a late timer can tell it is out of date: if highlight 2
    // starts while 1 is waiting, the first task finds 1 against 2 and leaves the new one alone.
    const int generation = ++_highlightGeneration;
    _highlightTimer.request_stop();
    // A stop source cannot be used again once stopped, so the next wait needs a fresh one.
    _highlightTimer = std::stop_source();
    apply();
    spawnDetached(clearHighlight(this, generation, _highlightTimer.get_token()), QStringLiteral("letter highlight"));
}

// Reaches the page through a QPointer, as the page may be gone when the sleep ends.
QCoro::Task<> ConversationUI::clearHighlight(QPointer<ConversationUI> self, int generation, std::stop_token stop)
{
    co_await Sleeper::current().sleep(std::chrono::milliseconds(highlightMs), std::move(stop));
    if (!self || generation != self->_highlightGeneration)
        co_return;
    self->_highlighted.reset();
    self->apply();
}

// Called as time passes, it rebuilds the rows only once the local date differs from the one they
// were labelled with. On a page left open past midnight "Today" thus turns into "Yesterday".
// Before the first rows there is no date to compare.
void ConversationUI::lookAtTheDay()
{
    if (_labelledDay.isValid() && Clock::current().now().toLocal().date() != _labelledDay)
        apply();
}

void ConversationUI::jumpToLatest()
{
    // Without an attached view there is nothing to scroll.
    if (!_scroll.hasClients())
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("jump to latest"));
    _scroll.animateTo(0, ScrollReveal::duration, ScrollReveal::curve());
}

std::optional<QString> ConversationUI::newestLetterId() const
{
    const ConversationScope* scope = _state.get();
    if (!scope || scope->state().items.isEmpty())
        return std::nullopt;
    return scope->state().items.first().id;
}

// Scrolls down only if the newest letter is the user's own and was not the newest before. If L7
// was the newest, a sent L8 brings the list down, while a received L8 or an unchanged L7 leaves
// the reader's place alone. With no earlier letter, a sent one at the top of the items is enough.
void ConversationUI::showOwnLetterAfter(const std::optional<QString>& newestBefore)
{
    const ConversationScope* scope = _state.get();
    if (!scope || scope->state().items.isEmpty() || !_scroll.hasClients())
        return;
    const ConversationItem& newest = scope->state().items.first();
    if (newest.direction != ConversationDirection::sent || newest.id == newestBefore)
        return;
    _scroll.animateTo(0, ScrollReveal::duration, ScrollReveal::curve());
}

void ConversationUI::onScroll()
{
    const bool show = _scroll.hasClients() && _scroll.offset() > jumpThreshold;
    // Goes on to apply() only when the threshold is crossed, as that rebuilds the rows and would
    // be far too much work for each scroll movement.
    if (show == _showJump)
        return;
    _showJump = show;
    apply();
}

void ConversationUI::replyTo(const ConversationItem& letter)
{
    composeThenRefresh(this, ComposerIntent::reply(_correspondent.id, letter.id, letter.media.name()));
}

// Unlike a reply, this passes no correspondent: the intent carries just the track and the letter
// it came from.
void ConversationUI::forward(const ConversationItem& letter)
{
    composeThenRefresh(this, ComposerIntent::forward(letter.media, letter.id));
}

void ConversationUI::openReactionSheet(const ConversationItem& letter)
{
    ConversationScope* scope = maybeScopeOf<ConversationScope>(this);
    if (!scope)
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("reaction sheet"));
    // The sheet's callback may run after the page has gone, so it checks this pointer before
    // replying.
    QPointer<ConversationUI> self = this;
    std::function<QWidget*(std::function<void(bool)>)> build = [self, controller = &scope->controller(),
                                                                letter](std::function<void(bool)> close) {
        // Closes the sheet first, so that the composer is not opened while the sheet is still
        // being answered.
        return new ReactionSheet(*controller, letter, [self, close, letter] {
            close(true);
            if (self)
                self->replyTo(letter);
        });
    };
    spawnDetached(showSheet(this, std::move(build)), QStringLiteral("reaction sheet"));
}

bool ConversationUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _chrome && event->type() == QEvent::Resize)
        placeChrome();
    // The event is only observed and goes on to the chrome as usual.
    return QWidget::eventFilter(watched, event);
}

// Places the capsule, the jump button and the bar from the current sizes and insets, then limits
// where their layers take the pointer. It must run after any change to the geometry or visibility
// of these controls, or the masks would no longer match them.
void ConversationUI::placeChrome()
{
    // Until the page is placed there is no chrome or theme to measure against.
    if (!maybeScopeOf<ThemeScope>(this))
        return;
    const int width = _chrome->width();
    const int height = _chrome->height();
    const QMarginsF span = WindowChromeContext::chromeLineSpan(this);
    const QSize capsule = _capsule->sizeHint();
    const double spanLeft = span.left();
    // Centres the capsule in the free part of the chrome line and not in the page: at a width of
    // 400 with 60 taken on the left and 20 on the right, a capsule of 120 starts at 60 + (320 -
    // 120) / 2 = 160.
    const double spanWidth = width - span.left() - span.right();
    _capsule->setGeometry(int(spanLeft + (spanWidth - capsule.width()) / 2),
                          int(WindowChromeContext::chromeLineTop(this)) + kCapsuleBelowLine, capsule.width(),
                          capsule.height());

    const double bottomInset = ViewPaddingScope::of(this).bottom();
    const int zone = int(AppThemeContext::tapZone(this));
    const int side = JumpToLatestButton::side;
    // The button's lower edge is 32 px above the tap zone and the bar's top 12 px above it, which
    // leaves 20 px between the two.
    _jump->setGeometry(width - kJumpEndInset - side, int(height - bottomInset - zone - kJumpAboveZone) - side, side,
                       side);
    // A page 400 px wide gives a bar of 368; from 512 px on it stays at 480.
    const int barWidth = std::min(ComposeBar::maxWidth, width - 2 * kBarSideInset);
    _bar->setGeometry((width - barWidth) / 2, int(height - bottomInset - kBarAboveInset) - zone, barWidth, zone);

    // The overlays cover the page; only their controls take the pointer (an empty mask would be none).
    _capsuleLayer->setMask(_capsule->geometry());
    _capsuleLayer->setAttribute(Qt::WA_TransparentForMouseEvents,
                                _capsule->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The bar counts hidden or not, as the page may not be on screen yet: a page made over a loaded
    // conversation places its chrome before it shows.
    QRegion mask;
    if (!_bar->isHidden())
        mask += _bar->geometry();
    if (_jump->isShown())
        mask += _jump->geometry();
    // With neither control shown, the attribute lets the pointer through to the letters, and the
    // last mask simply stays until one of them returns.
    _chrome->setAttribute(Qt::WA_TransparentForMouseEvents, mask.isEmpty());
    if (!mask.isEmpty())
        _chrome->setMask(mask);
}

} // namespace qb
