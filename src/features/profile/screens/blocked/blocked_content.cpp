/*
 * Keeps the list of blocked people on screen in step with the back end and lets the user remove
 * entries from it. Showing the page starts the `_read()` coroutine, which stores each delivered
 * list in `_blocks` and schedules the view. A press on a row's button runs `_unblock()`, which
 * changes `_removing` and `_blocks` and schedules the view too. The scheduled `apply()` alone
 * turns that state into widgets: the card of rows, or the filling with its loading, empty or
 * failure phase. It compares with `_shownBlocks` and `_shownLanguage`, so rows are remade only
 * when the people or the language changed.
 */
#include "features/profile/screens/blocked/blocked_content.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/errors/describe.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/utils/logging/log.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_page_heading.h"
#include "json/app_exception.h"

#include <QCoroAsyncGenerator>
#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

// Below this the states would not fit their own content.
constexpr int kMinFilling = 240;

} // namespace

// `_read()` catches only `AppException`, so any other exception ends up here. Once it is reported
// the coroutine stops at its final suspend point, and the page keeps what it was showing.
void BlockedContent::Listening::promise_type::unhandled_exception() const noexcept
{
    CrashReporter::report(std::current_exception(), QStringLiteral("[Blocked] block list"), true);
}

BlockedContent::BlockedContent(std::shared_ptr<LarkMoorAPI> api, QWidget* parent)
    : SettingsBody({}, parent), _api(std::move(api)), _listHolder(new QWidget), _view([this] { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { _view.schedule(); })
{
    auto* holder = new QVBoxLayout(_listHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    _filling = new StatePhaseView({
        // The list is shown apart, in the scrolling column.
        .content = [] { return new QWidget; },
        .empty =
            [this] {
                const Language language = AppLocalizationsScope::languageAt(this);
                return new EmptyState({.icon = LucideGlyph::ban,
                                       .title = ProfileTexts::blockedEmptyTitle(language),
                                       .body = ProfileTexts::blockedEmptyBody(language)});
            },
        .failureTitle = [this] { return ProfileTexts::blockedLoadFailed(AppLocalizationsScope::languageAt(this)); },
        .retryLabel = [this] { return ProfileTexts::retry(AppLocalizationsScope::languageAt(this)); },
        .retry = [this] { _retry(); },
    });
    // The holder and the filling stand one after the other in the column, and `apply()` shows just
    // one of them at a time.
    column()->insertWidget(1, _listHolder);
    column()->insertWidget(2, _filling);
    _listHolder->hide();
}

BlockedContent::~BlockedContent() = default;

QString BlockedContent::initialOf(const BlockedUser& entry)
{
    return PersonDisplay::initialOf(entry.name.isEmpty() ? entry.username : entry.name);
}

SettingsGroup* BlockedContent::list() const
{
    return _list;
}

// Null for an id without a row, and also once the button itself has been deleted.
KitButton* BlockedContent::unblockButton(const QString& id) const
{
    return _buttons.value(id);
}

void BlockedContent::showEvent(QShowEvent* event)
{
    SettingsBody::showEvent(event);
    // A page can be shown many times but is read once. The handle stays set even after the read
    // has failed, so showing the page again does not reload it.
    if (!_subscription)
        _listen();
}

void BlockedContent::resizeEvent(QResizeEvent* event)
{
    SettingsBody::resizeEvent(event);
    fit();
}

void BlockedContent::_listen()
{
    // `_read()` starts running at once, up to its first wait, so its opening part runs before
    // `_subscription` holds the handle.
    _subscription.emplace(_read());
}

BlockedContent::Listening BlockedContent::_read()
{
    // The frame belongs to the page: while it runs, the page is there.
    const std::shared_ptr<LarkMoorAPI> api = _api;
    try {
        QCORO_FOREACH(const QList<BlockedUser>& list, api->watchBlocks())
        {
            // A delivered list replaces the whole of `_blocks`, including what `_unblock()` took
            // out locally.
            _blocks = list;
            _error = nullptr;
            _view.schedule();
        }
    } catch (const AppException&) {
        const std::exception_ptr error = std::current_exception();
        Log::error(QStringLiteral("[Blocked] Failed to load blocks: ") + describe(error));
        // A list on screen stays; the read delivers nothing more, so only a retry loads again.
        if (!_blocks) {
            _error = error;
            _view.schedule();
        }
    }
}

void BlockedContent::_retry()
{
    // The old coroutine must be destroyed first. `emplace()` in `_listen()` evaluates `_read()`
    // before it drops the old value, so without this reset two reads would overlap for a moment.
    _subscription.reset();
    _error = nullptr;
    _view.schedule();
    _listen();
}

// Takes the entry by value, because the row and the list it came from can be replaced while the
// request runs.
QCoro::Task<> BlockedContent::_unblock(BlockedUser entry)
{
    const QString id = entry.id;
    // The button is disabled only when the scheduled `apply()` runs, so a second press can still
    // get here before that.
    if (_removing.contains(id))
        co_return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("blocked unblock haptic"));
    // Must come before the button is disabled, since a disabled widget loses the keyboard focus.
    // An entry no longer in the list gives index -1, which becomes row 0.
    if (FocusHandOver held = FocusHandOver::ofFocusIn(this); held.control() && held.control() == _buttons.value(id)) {
        _unblockFocus = held;
        _unblockRow = _blocks ? std::max<qsizetype>(0, _blocks->indexOf(entry)) : 0;
    }
    _removing.insert(id);
    _view.schedule();
    // The page can be destroyed during the wait, so no member may be touched after it until `self`
    // has been checked.
    QPointer<BlockedContent> self(this);
    const std::shared_ptr<LarkMoorAPI> api = _api;
    try {
        co_await api->unblockUser(id);
    } catch (const AppException& error) {
        Log::error(QStringLiteral("[Blocked] Failed to unblock %1: %2").arg(id, error.toString()));
        if (!self)
            co_return;
        // The entry was never taken out of `_blocks`, so the row is still there and its button
        // becomes enabled again.
        _removing.remove(id);
        _view.schedule();
        showErrorToast(this, ProfileTexts::unblockFailed(AppLocalizationsScope::languageAt(this)), &error);
        co_return;
    }
    if (!self)
        co_return;
    _removing.remove(id);
    // The row goes without waiting for the next delivered list. The match is by id because the
    // list may have been replaced meanwhile; if the person is already gone, nothing is removed.
    if (_blocks)
        _blocks->removeIf([&](const BlockedUser& blocked) { return blocked.id == id; });
    _view.schedule();
}

void BlockedContent::apply()
{
    const AppLocalizationsScope* texts = _texts.get();
    const Language language = texts ? texts->localizations().language() : Language::en;
    const bool listing = !_error && _blocks && !_blocks->isEmpty();
    if (listing) {
        // Rebuilding replaces each button and with it any focus, so a pass that only changes
        // `_removing` leaves the rows alone.
        if (_blocks != _shownBlocks || language != _shownLanguage)
            rebuildList(language);
        // Runs after a rebuild too, so new buttons of people still being unblocked come up
        // disabled.
        for (auto it = _buttons.cbegin(); it != _buttons.cend(); ++it) {
            if (it.value())
                it.value()->setEnabled(!_removing.contains(it.key()));
        }
        // Nothing to fill: no loader keeps moving out of sight.
        _filling->setPhase(StatePhase::content);
    } else {
        // Forgets the shown list along with its card. Otherwise the same list coming back later
        // would compare equal and no rows would be built.
        _shownBlocks.reset();
        dropList();
        // An error wins over everything, a list that got here is empty, and no list at all means
        // the first one is still awaited.
        _filling->setPhase(_error ? StatePhase::failure : _blocks ? StatePhase::empty : StatePhase::loading);
    }
    if (_shownLanguage && language != *_shownLanguage && _filling->phase() != StatePhase::content) {
        // The states read their texts when made.
        const StatePhase phase = _filling->phase();
        _filling->setPhase(StatePhase::content);
        _filling->setPhase(phase);
    }
    _shownLanguage = language;
    _listHolder->setVisible(listing);
    _filling->setVisible(!listing);
    fit();
    // Waits until no unblock is running. With three rows and the focus on row 2, two rows remain
    // after the removal, and min(2, 1) picks row 1, the new last one. A list shown here has at
    // least one entry, so the index never falls below 0.
    if (!_unblockFocus.isEmpty() && _removing.isEmpty()) {
        auto* empty = qobject_cast<EmptyState*>(_filling->child());
        _unblockFocus.to(listing ? _buttons.value(_blocks->at(std::min(_unblockRow, _blocks->size() - 1)).id).data()
                         : empty ? static_cast<QWidget*>(empty->titleLabel())
                                 : nullptr);
        _unblockFocus = {};
    }
}

// Needs `_blocks` to be set, which `apply()` checks before calling.
void BlockedContent::rebuildList(Language language)
{
    _shownBlocks = _blocks;
    dropList();
    QList<KitTile*> tiles;
    for (const BlockedUser& entry : std::as_const(*_blocks)) {
        auto* item = new KitItem;
        UserAvatarOptions avatar;
        if (entry.avatarUrl && !entry.avatarUrl->isEmpty())
            avatar.imageUrl = entry.avatarUrl;
        auto* picture = new UserAvatar(initialOf(entry), UserAvatarSize::inline_, avatar);
        // The row's title names the person.
        hideFromAccessibility(picture);
        item->setPrefix(picture);
        const QString person = entry.name.isEmpty() ? entry.username : entry.name;
        item->setTitle(KitItem::titleText(person));
        // Without a name the username is already the title, so it is not repeated below.
        if (!entry.name.isEmpty())
            item->setSubtitle(KitItem::subtitleText(QLatin1Char('@') + entry.username));
        auto* unblock = new KitButton(KitButton::Variant::outline, ProfileTexts::unblock(language));
        // All the buttons show the same text, so the spoken name says whom each one is for.
        unblock->setAccessibleName(ProfileTexts::unblockPerson(person, language));
        unblock->setOnPressed([this, entry] { spawnDetached(_unblock(entry), QStringLiteral("blocked unblock")); });
        _buttons.insert(entry.id, unblock);
        item->setSuffix(unblock);
        auto* tile = new KitTile(item);
        // The Unblock button is the row's one action.
        tile->setFocusPolicy(Qt::NoFocus);
        tiles.append(tile);
    }
    _list = new SettingsGroup(std::nullopt, tiles);
    _listHolder->layout()->addWidget(_list);
}

void BlockedContent::dropList()
{
    // Emptied even when there is no card, so no lookup returns a button of a card about to be
    // deleted.
    _buttons.clear();
    if (!_list)
        return;
    // It may hold the button whose press got here.
    _list->hide();
    _list->deleteLater();
    _list = nullptr;
}

void BlockedContent::fit()
{
    // The states fill what the heading leaves of the viewport, not the scrolled content.
    const int side = column()->contentsMargins().left() + column()->contentsMargins().right();
    const int width = std::max(0, this->width() - side);
    const int headingHeight =
        heading()->hasHeightForWidth() ? heading()->heightForWidth(width) : heading()->sizeHint().height();
    const int rest = height() - headingHeight - column()->contentsMargins().bottom();
    // With a height of 700, a heading of 60 and a bottom margin of 24 the states get 616. At a
    // height of 280 only 196 would be left, so they get 240 and the column grows past the
    // viewport.
    _filling->setFixedHeight(std::max(kMinFilling, rest));
}

} // namespace qb
