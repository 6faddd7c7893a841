/*
 * Runs the mail tab's book and the search that flies out of its panel. Scope, navigator, layout
 * mode and language changes lead to rebuild(), which picks the phase and passes the state and the
 * selected id to the book. User actions go from the rows and the panel to the mail scope, the
 * navigator or a sheet. A search lives from _openSearch() to _searchEnded(), with
 * _awaitSearchEnd() joining the two. Async steps hold guarded pointers, since the screen may be
 * gone when they resume.
 */
#include "features/mail/screens/mail_screen_ui.h"

#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/window/window_chrome_context.h"
#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/layout/content_column.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/states/state_phase_view.h"
#include "desktop_kit/text_field_controller.h"
#include "features/bottom_bar/scope/visit_boundary.h"
#include "features/composer/screens/open_composer.h"
#include "features/mail/mail_texts.h"
#include "features/mail/screens/mail_loaded_state.h"
#include "features/mail/screens/mail_panel.h"
#include "features/mail/screens/mail_search_field.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/theme/morph_theme.h"
#include "toolkit/overlay_host.h"

#include "core/widgets/skin_tap_target.h"

#include <QApplication>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace qb {

namespace {

constexpr qreal kPanelGap = 8;
constexpr qreal kFieldRadius = 20;
constexpr qreal kPieceSide = MailPanel::side;

// Counts up so that each screen has its own tag, "mail-search#1", then "mail-search#2"; a flight
// launched from one does not match the panel of another.
int searchTagCounter = 0;

// A task that finishes at once, so a pull to refresh still has something to await when there is no
// mail scope.
QCoro::Task<> nothingToRefresh()
{
    co_return;
}

} // namespace

MailScreenUI::MailScreenUI(QWidget* parent)
    : QWidget(parent), _searchTag(QStringLiteral("mail-search#%1").arg(++searchTagCounter)),
      _searchController(new TextFieldController),
      _panel(new MailPanel(
          _searchTag, [this] { _openSearch(); }, [this] { _openInvites(std::nullopt); })),
      _phase(new StatePhaseView(
          {.content = [this] { return makeLoaded(); },
           .empty = {},
           .failureTitle = [this] { return MailTexts::failedToLoad(AppLocalizationsScope::languageAt(this)); },
           .retryLabel = [this] { return MailTexts::retry(AppLocalizationsScope::languageAt(this)); },
           .retry =
               [this] {
                   // The scope is looked up when the button is pressed, not when the view is
                   // built, so a retry without one does nothing.
                   if (MailScope* scope = _mail.get())
                       spawnDetached(quietly(scope->loadMail()), QStringLiteral("load mail"));
               }})),
      _scaffold(new ScrollScaffold({.body = _phase, .trailing = {_panel}})),
      _visit(new VisitBoundary(
          ShellTab::mail,
          [this] {
              if (MailScope* scope = _mail.get())
                  spawnDetached(scope->beginVisit(), QStringLiteral("mail visit"));
          },
          [this] { _endVisit(); }, _scaffold, this)),
      _mail(this, &ControllerScopeBase::stateChanged, [this](MailScope&) { rebuild(); }),
      _spaces(this, &ShellSpacesScope::spacesChanged, [this](ShellSpacesScope&) { followSpaces(); }),
      _area(this, &ContentAreaScope::masterDetailChanged,
            [this](ContentAreaScope&) {
                // The layout mode also decides whether a row is marked as selected, hence the
                // rebuild.
                _scaffold->setHideScrollToTop(ContentAreaScope::masterDetailOf(this));
                rebuild();
            }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { rebuild(); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_visit);
    // Stays hidden until rebuild() finds something to show it over.
    _panel->hide();
}

// The connections go first so that a navigator change during teardown cannot reach rebuild(). The
// search field shares the text controller, so the controller is freed on a later event loop turn
// instead of at once.
MailScreenUI::~MailScreenUI()
{
    disconnect(_pagesConnection);
    disconnect(_reselectionConnection);
    abortSearch();
    _searchController->deleteLater();
}

// Null while the phase view shows loading or failure instead of the book.
MailLoadedState* MailScreenUI::loaded() const
{
    return qobject_cast<MailLoadedState*>(_phase->child());
}

// Looks at the second page alone: with the stack [book, conversation with A, another page] the
// answer is still A. A page of another name, or one without a correspondent among its arguments,
// gives no id.
std::optional<QString> MailScreenUI::_openConversationId(const Pages& pages)
{
    if (pages.size() < 2 || pages[1]->name() != Routes(Routes::mailConversation).name() || !pages[1]->arguments())
        return std::nullopt;
    const PageArguments& arguments = *pages[1]->arguments();
    const auto entry = arguments.constFind(RouteArgument::correspondent);
    const auto* correspondent = entry == arguments.cend() ? nullptr : std::any_cast<Correspondent>(&*entry);
    if (!correspondent)
        return std::nullopt;
    return correspondent->id;
}

// A row is selected just when the conversation stands beside the book; on a single stack the
// answer is empty even with a conversation open.
std::optional<QString> MailScreenUI::selectedId() const
{
    if (!_space || !_space->pages() || !ContentAreaScope::masterDetailOf(this))
        return std::nullopt;
    return _openConversationId(*_space->pages()->value());
}

// Safe to call for any change, as it derives everything from the current state. Loading and
// failure take over the view just when there is no data, so a refresh that is running or has
// failed leaves the book's rows in place.
void MailScreenUI::rebuild()
{
    const MailScope* scope = _mail.get();
    if (!scope)
        return;
    const MailState& state = scope->state();
    const bool loading = state.stateType == StateType::loading;
    const bool failed = state.stateType == StateType::failure;
    _panel->setVisible(state.hasData() || (!loading && !failed));
    _panel->setHasFriends(!state.friends.isEmpty());
    if (loading && !state.hasData())
        _phase->setPhase(StatePhase::loading);
    else if (failed && !state.hasData())
        _phase->setPhase(StatePhase::failure);
    else
        _phase->setPhase(StatePhase::content);
    // Comes after setPhase(), because the book can be found only once the content phase has put it
    // in the view.
    if (MailLoadedState* book = loaded())
        book->apply(state, selectedId());
}

QWidget* MailScreenUI::makeLoaded()
{
    return new MailLoadedState(
        {.onOpen = [this](const Correspondent& correspondent) { _openCorrespondent(correspondent); },
         .onSendTrack = [this](const Correspondent& correspondent) { _sendTrack(correspondent); },
         .onInvite = [this](std::optional<InviteDoor> door) { _openInvites(door); },
         .onClearSearch =
             [this] {
                 // The field's text and the scope's filter are separate, so both are cleared;
                 // otherwise an open field would show a query the list no longer follows.
                 _searchController->setText({});
                 if (MailScope* scope = _mail.get())
                     scope->clearSearch();
             },
         .onRefresh = [this] { return _mail.get() ? _mail.get()->refresh() : nothingToRefresh(); }});
}

// The old connections are dropped before the new space is read, so a replaced navigator no longer
// drives this screen. Without a scope _space becomes null, which the other methods check for.
void MailScreenUI::followSpaces()
{
    _retargetSearch();
    disconnect(_pagesConnection);
    disconnect(_reselectionConnection);
    ShellSpacesScope* scope = _spaces.get();
    _space = scope && scope->spaces() ? &scope->spaces()->mail() : nullptr;
    if (_space) {
        // The selected row is derived from the page stack, so it is worked out again on each
        // change; the same change may also be the way back from a conversation.
        _pagesConnection = connect(_space->pages(), &Notifier::changed, this, [this] {
            rebuild();
            _returnFromConversation();
        });
        _reselectionConnection =
            connect(_space->reselection(), &Notifier::changed, this, &MailScreenUI::_onRootReselected);
    }
    rebuild();
}

void MailScreenUI::_onRootReselected()
{
    _scaffold->scrollToTop();
}

void MailScreenUI::_endVisit()
{
    abortSearch();
    if (MailScope* scope = _mail.get())
        spawnDetached(scope->endVisit(), QStringLiteral("mail visit"));
}

void MailScreenUI::closeSearch()
{
    // With no flight under way this does nothing, so the actions below can call it without asking
    // whether a search is open.
    if (!_searchFlight || _searchFlight->finished())
        return;
    _searchFlight->close();
    // The book lists everyone again as the field leaves, not once it has landed.
    if (MailScope* scope = _mail.get())
        scope->clearSearch();
}

// The flag has to be set before the flight ends, because _searchEnded() reads it.
void MailScreenUI::closeSearchFromField()
{
    // The keyboard was in the field: it goes back to the Search button once the field has landed.
    _focusBackToSearch = true;
    closeSearch();
}

// Leaves the filter alone: _awaitSearchEnd() clears it once the flight is done.
void MailScreenUI::abortSearch()
{
    if (_searchFlight && !_searchFlight->finished())
        _searchFlight->abort();
}

void MailScreenUI::_openCorrespondent(const Correspondent& correspondent)
{
    closeSearch();
    _openConversation(correspondent);
}

void MailScreenUI::_openConversation(const Correspondent& correspondent)
{
    // Marked as seen even when there is no navigator to open the conversation in.
    if (MailScope* scope = _mail.get())
        scope->markConversationSeen(correspondent.id);
    if (!_space)
        return;
    // Taken before open(), which moves the focus into the new page; _returnFromConversation() uses
    // it on the way back.
    _conversationOpener = FocusHandOver::ofOpenerIn(this);
    // The correspondent travels as a page argument, which _openConversationId() reads back to mark
    // the row.
    _space->open(Routes(Routes::mailConversation)
                     .page({.arguments = PageArguments{{RouteArgument::correspondent, correspondent}},
                            .key = QStringLiteral("conversation-") + correspondent.id,
                            .retainState = true}));
}

void MailScreenUI::_sendTrack(const Correspondent& correspondent)
{
    closeSearch();
    spawnDetached(_sendTrackTo(this, correspondent.id), QStringLiteral("mail send track"));
}

// Takes its arguments by value because it is suspended while the composer is open: references
// could dangle by then, and the screen itself may be gone, which the check after the await covers.
QCoro::Task<> MailScreenUI::_sendTrackTo(QPointer<MailScreenUI> self, QString id)
{
    ComposerIntent intent = ComposerIntent::toCorrespondent(id);
    co_await openComposer(self, std::move(intent));
    if (!self)
        co_return;
    self->refreshQuietly();
}

void MailScreenUI::_openInvites(std::optional<InviteDoor> door)
{
    closeSearch();
    openInvitesSheet(this, door, [self = QPointer(this)] {
        if (self)
            self->refreshQuietly();
    });
}

void MailScreenUI::refreshQuietly()
{
    if (MailScope* scope = _mail.get())
        spawnDetached(quietly(scope->refresh()), QStringLiteral("mail refresh"));
}

// Opens the search, or turns back one that is still around. A flight stays in _searchFlight until
// _searchEnded() drops it, so pressing Search while the field flies home opens the same flight
// again instead of launching a second one.
void MailScreenUI::_openSearch()
{
    _scaffold->scrollToTop();
    // Clears a request left by an earlier close, which would otherwise pull the focus to Search
    // when this search ends.
    _focusBackToSearch = false;
    // The flight gives the focus back to what held it as it opened: Search, however it was pressed.
    if (SkinTapTarget* search = _panel->searchTarget())
        search->setFocus(Qt::OtherFocusReason);
    if (_searchFlight) {
        _searchFlight->open();
        // Opened again on its way back, the field still holds its text: the book follows it again.
        if (MailScope* scope = _mail.get())
            scope->search(_searchController->text());
        return;
    }
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    const MorphTheme* morph = MorphTheme::maybeOf(this);
    const qreal tapZone = AppThemeContext::tapZone(this);
    QPointer<MailScreenUI> self = this;
    // The flight can outlive the screen, so each callback checks the guarded pointer. The builder
    // has to return a widget in any case, hence the blank one.
    MorphFlight::Builder builder = [self](MorphFlight&) -> QWidget* {
        if (!self)
            return new QWidget;
        return new MailSearchField(
            self->_searchController,
            [self](const QString& text) {
                if (MailScope* scope = self ? self->_mail.get() : nullptr)
                    scope->search(text);
            },
            [self] {
                if (self)
                    self->_onSearchAction();
            },
            [self] {
                if (self)
                    self->closeSearchFromField();
            });
    };
    _searchFlight = MorphFlight::launch(
        this, {.builder = std::move(builder),
               .tagId = _searchTag,
               .overlay = OverlayHost::maybeOf(this),
               .label = MailTexts::search(AppLocalizationsScope::languageAt(this)),
               .shadowColor = morph ? morph->shadowColor : scheme.scrim.value_or(Qt::black),
               .target = {.rectBuilder =
                              [self, tapZone](QSizeF overlay, QMarginsF) {
                                  return self ? self->searchRect(overlay, tapZone) : QRectF(QPointF(), overlay);
                              },
                          .shape = {RoundedBorder::Kind::roundedSuperellipse, kFieldRadius,
                                    BorderSide{scheme.outlineVariant, 1}},
                          .color = scheme.surfaceContainer.value_or(scheme.surface)}});
    _panel->setFlight(_searchFlight);
    // The scope is passed on its own, so its filter is cleared at the end of the flight even if
    // this screen has gone.
    spawnDetached(_awaitSearchEnd(self, _mail.get(), _searchFlight), QStringLiteral("mail search"));
    rebuild();
}

QCoro::Task<> MailScreenUI::_awaitSearchEnd(QPointer<MailScreenUI> self, QPointer<MailScope> scope,
                                            std::shared_ptr<MorphFlight> flight)
{
    // The flight is held by value as a shared pointer, which keeps it alive across the wait.
    QCoro::Task<> done = flight->done();
    co_await std::move(done);
    // This resumes inside whatever ended the flight, which may be the window taking its children down:
    // the steps wait for the next turn, and run only for the owners still there by then.
    if (scope) {
        QMetaObject::invokeMethod(
            scope.data(),
            [scope] {
                if (scope)
                    scope->clearSearch();
            },
            Qt::QueuedConnection);
    }
    // The screen is the context of the queued call, so Qt drops the call if the screen is
    // destroyed first. The flight goes along so that _searchEnded() can tell which search it
    // belongs to.
    if (self)
        QMetaObject::invokeMethod(
            self.data(), [self, flight] { self->_searchEnded(flight); }, Qt::QueuedConnection);
}

void MailScreenUI::_searchEnded(const std::shared_ptr<MorphFlight>& flight)
{
    // The call was queued, so another search may have taken over in between; a late end must not
    // reset that one.
    if (_searchFlight != flight)
        return;
    _panel->inviteChannel().update(1, 1);
    _panel->setFlight({});
    _searchController->setText({});
    _searchFlight.reset();
    // Runs before the Search target is read below, since the rebuild may find no friends left and
    // the target is then null.
    rebuild();
    // Focus left with the field: it goes back to the control that opened it.
    const QWidget* focus = QApplication::focusWidget();
    SkinTapTarget* search = _panel->searchTarget();
    const OverlayHost* overlay = flight->overlay();
    // Read and cleared in one step, whatever the condition below decides, so the request does not
    // carry over into the next search.
    const bool back = std::exchange(_focusBackToSearch, false);
    // Focus returns if the field asked for it, if no widget has it, or if it is still inside the
    // overlay. Focus that has moved elsewhere, such as into an opened conversation, is left there.
    if (search && isVisible() && (back || !focus || (overlay && overlay->isAncestorOf(focus))))
        search->setFocus(Qt::OtherFocusReason);
}

// Two steps with one button: with "anna" in the field the first press empties it and the second
// closes it. Blanks count as empty, so a field holding just spaces closes at once.
void MailScreenUI::_onSearchAction()
{
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("mail search haptic"));
    if (!_searchController->text().trimmed().isEmpty()) {
        _searchController->setText({});
        if (MailScope* scope = _mail.get())
            scope->clearSearch();
        return;
    }
    closeSearchFromField();
}

// Queued so that the flight measures again after the current resize or change of space has gone
// through. The flight is checked a second time because it may end before that turn comes.
void MailScreenUI::_retargetSearch()
{
    if (!_searchFlight || _searchFlight->finished())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_searchFlight && !_searchFlight->finished())
                _searchFlight->markNeedsBuild();
        },
        Qt::QueuedConnection);
}

// Gives no rectangle when either side is hidden or they are in different windows, where a position
// in one means nothing in the other.
std::optional<QRectF> MailScreenUI::_paneRectIn(const OverlayHost& overlay) const
{
    if (!isVisible() || !overlay.isVisible() || window() != overlay.window())
        return std::nullopt;
    // Mapped through the common window, since the overlay need not be an ancestor of this widget.
    const QPoint at = overlay.mapFrom(window(), mapTo(window(), QPoint(0, 0)));
    return QRectF(at, size());
}

// Places the field on the panel's line, within the pane when it can be measured and the whole
// overlay otherwise. The last term centres it on the button: with a tap zone of 48 and a button of
// 40 the field starts (48 - 40) / 2 = 4 px higher, so both share a middle.
QRectF MailScreenUI::searchRect(QSizeF overlaySize, qreal tapZone) const
{
    const OverlayHost* overlay = _searchFlight ? _searchFlight->overlay() : nullptr;
    const std::optional<QRectF> paneRect = overlay ? _paneRectIn(*overlay) : std::nullopt;
    const QRectF pane = paneRect.value_or(QRectF(QPointF(), overlaySize));
    const QMarginsF insets = ContentColumn::lineInsetsOf(this, pane.width());
    // Without a usable height from the flight's source, the button's fixed side stands in.
    double h = _searchFlight ? _searchFlight->sourceRect().height() : 0;
    if (!std::isfinite(h) || h <= 0)
        h = kPieceSide;
    const double top = pane.top() + WindowChromeContext::chromeLineTop(this) + kPanelGap - (tapZone - h) / 2;
    // A pane 600 wide with insets of 20 on both sides gives a field 560 wide.
    return QRectF(pane.left() + insets.left(), top, pane.width() - insets.left() - insets.right(), tapZone);
}

void MailScreenUI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _returnFromConversation();
}

void MailScreenUI::_returnFromConversation()
{
    // On the next turn: the navigator shows the book, hides it under its transition and shows it again, and
    // then puts the focus on the book's first control unless the focus is in it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked when the turn comes, not when it was queued. A show and a page change may
            // both queue this; the first to succeed empties the opener and the other then stops
            // here.
            if (_conversationOpener.isEmpty() || !_space || !_space->atRoot() || !isVisible())
                return;
            _conversationOpener.to();
            _conversationOpener = {};
        },
        Qt::QueuedConnection);
}

// The search field's target comes from this widget's size, so an open flight has to follow it.
void MailScreenUI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _retargetSearch();
}

} // namespace qb
