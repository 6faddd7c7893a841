/*
 * Builds the About page: contact and licence entries, a version tile, an updates tile added only
 * under an updater, and the debug group. Clicking the version tile copies the commit; holding it
 * knocks on the debug access instead, through a cancellable sleep started on press that ends the
 * press before a click can come of it. The updates tile redraws itself from the updater's state.
 * Coroutines that outlast a call take their widget as a QPointer and test it after waiting, since
 * the page may be closed meanwhile.
 */
#include "features/profile/screens/about/about_content.h"

#include "core/app/config/app_build.h"
#include "core/app/config/app_config.h"
#include "core/app/config/debug_access.h"
#include "core/app/config/support_mail.h"
#include "core/app/router/routes.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile_group.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/toaster.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/about/debug_group.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_group.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kAboutIconSize = 20;
constexpr qreal kAboutSuffixSize = 18;
constexpr qreal kAboutLoaderSize = 20;

// The version tile as the kit announces its tiles, with the long press offered as a second action.
class VersionTileAccessible : public QAccessibleWidget {
public:
    explicit VersionTileAccessible(VersionTile* tile) : QAccessibleWidget(tile, QAccessible::Button), _tile(tile) {}

    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins; only without one is it put together from the tile's
        // texts.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return _tile->accessibleText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State out = QAccessibleWidget::state();
        _tile->accessibleState(out);
        return out;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The two actions go ahead of those of the base class, and a disabled tile offers neither.
        if (widget()->isEnabled())
            names = QStringList{pressAction(), ProfileTexts::longPressAction()} + names;
        return names;
    }

    void doAction(const QString& action) override
    {
        // Tests the enabled state again, because a client may still hold the action list of a tile
        // that has since been disabled.
        if (!widget()->isEnabled())
            return QAccessibleWidget::doAction(action);
        if (action == pressAction())
            _tile->accessiblePress();
        else if (action == ProfileTexts::longPressAction())
            _tile->longPress();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    VersionTile* _tile;
};

// Null for any other object makes Qt go on to the factories installed earlier.
QAccessibleInterface* versionTileAccessible(const QString&, QObject* object)
{
    auto* tile = qobject_cast<VersionTile*>(object);
    return tile ? new VersionTileAccessible(tile) : nullptr;
}

// Straight-line distance, and strictly greater: with a drag distance of 10, a move by (6, 8) is
// exactly 10 and keeps the hold, while (7, 8) is about 10.6 and ends it.
bool movedTooFar(const QPointF& from, const QPointF& to)
{
    return QLineF(from, to).length() > QGuiApplication::styleHints()->startDragDistance();
}

// Null when no container stands above the widget; relabel then keeps the version it has, and
// longPress does nothing.
const Dependencies* dependenciesAbove(const QWidget* from)
{
    const auto* container = maybeScopeOf<DependencyInherited>(from);
    return container ? &container->dependencies() : nullptr;
}

} // namespace

// The title starts empty and the build line in English; AboutContent calls relabel to fill both
// in.
VersionTile::VersionTile(QWidget* parent)
    : KitTile(new KitItem, parent), _title(KitItem::titleText({})),
      _line(KitItem::subtitleText(buildLine(Language::en))),
      _version(KitItem::detailsText(AppBuild::current().appVersion()))
{
    // Qt asks the newest factory first, so this one answers for the tile before the kit's.
    static const bool installed = [] {
        // The static's initialiser runs once per process, with the first tile.
        QAccessible::installFactory(versionTileAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    item()->setPrefix(new KitIcon(LucideGlyph::info, kAboutIconSize));
    item()->setTitle(_title);
    item()->setSubtitle(_line);
    item()->setDetails(_version);
    item()->setSuffix(new KitIcon(LucideGlyph::copy, kAboutSuffixSize));
    setOnPressed([this] { copy(); });
}

VersionTile::~VersionTile()
{
    cancelHold();
}

// A commit shown as 1a2b3c4 and built on 5 March at 14:07 gives "1a2b3c4, 5 Mar, 14:07" in
// English; without a build time the short commit stands alone.
QString VersionTile::buildLine(Language language)
{
    const AppBuild& build = AppBuild::current();
    const std::optional<Timestamp> builtAt = build.builtAtLocal();
    if (!builtAt)
        return build.shortCommit();
    const QLocale locale(language == Language::ru ? QLocale::Russian : QLocale::English);
    return build.shortCommit() + QStringLiteral(", ") +
           locale.toString(builtAt->toDateTime(), QStringLiteral("d MMM, HH:mm"));
}

void VersionTile::relabel(Language language)
{
    _title->setText(ProfileTexts::version(language));
    _line->setText(buildLine(language));
    // Without this dependency the version taken from AppBuild in the constructor stays.
    if (const Dependencies* dependencies = dependenciesAbove(this); dependencies && dependencies->appVersion.isSet())
        _version->setText(dependencies->appVersion());
}

QString VersionTile::accessibleText() const
{
    return _title->text() + QStringLiteral(", ") + _version->text() + QStringLiteral(", ") + _line->text();
}

// Watches the mouse for a long press and passes the events on to KitTile, except the moves and the
// release of a press that the long press has already used up.
bool VersionTile::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so a quick second press has to start a
    // hold too.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && isEnabled()) {
            cancelHold();
            // Each press gets its own stop source. A coroutine left from an earlier press keeps
            // its old, stopped token and cannot fire for this one.
            _hold = std::stop_source();
            _pressAt = mouse->globalPosition();
            spawnDetached(holdThenKnock(this, _hold.get_token()), QStringLiteral("version tile long press"));
        }
        break;
    }
    case QEvent::MouseMove:
        if (_held)
            return true;
        // A source that can be stopped marks a pending hold, as cancelHold leaves one without any
        // state.
        if (_hold.stop_possible() && movedTooFar(_pressAt, static_cast<QMouseEvent*>(event)->globalPosition()))
            cancelHold();
        break;
    case QEvent::MouseButtonRelease:
        cancelHold();
        // Reads and clears the flag in one step, so only the release that belongs to the long
        // press is swallowed.
        if (std::exchange(_held, false))
            return true;
        break;
    case QEvent::Hide:
        // The release may never reach a hidden tile. A flag left set would swallow the moves and
        // the release of the next press.
        cancelHold();
        _held = false;
        break;
    default:
        break;
    }
    return KitTile::event(event);
}

// The stop is requested before the source is replaced, since afterwards the coroutine's token
// could no longer be reached. A second call finds nothing to stop and is harmless.
void VersionTile::cancelHold()
{
    if (_hold.stop_possible())
        _hold.request_stop();
    _hold = std::stop_source(std::nostopstate);
}

QCoro::Task<> VersionTile::holdThenKnock(QPointer<VersionTile> self, std::stop_token stop)
{
    const std::chrono::milliseconds hold(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    co_await Sleeper::current().sleep(hold, stop);
    // During the sleep the tile may have been destroyed or the hold cancelled by a release, a move
    // or a hide, so both are checked before anything is touched.
    if (!self || stop.stop_requested())
        co_return;
    // The press is the long press's now: the tile lets it go far off, which ends it without a click.
    if (self->isPressed()) {
        const QPointF away(-1e6, -1e6);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Goes to the base class directly: this class's own release branch would treat it as the
        // real button coming up. `_held` is set afterwards, for the real release that is still to
        // come.
        self->KitTile::event(&release);
        self->_held = true;
    }
    // Stops the very token this coroutine runs on, which is fine here because it is not read
    // again; what matters is that no hold counts as pending any more.
    self->cancelHold();
    self->longPress();
}

// Reached from the held mouse and from the accessibility action alike. Without a debug access it
// does nothing.
void VersionTile::longPress()
{
    const Dependencies* dependencies = dependenciesAbove(this);
    if (!dependencies || !dependencies->debugAccess.isSet())
        return;
    spawnDetached(knock(this, dependencies->debugAccess()), QStringLiteral("version tile knock"));
}

// Holds the access by shared pointer, so it lives through the wait even if the tile goes. Only a
// knock that toggled something is answered with a haptic tap.
QCoro::Task<> VersionTile::knock(QPointer<VersionTile> self, std::shared_ptr<DebugAccess> access)
{
    const bool toggled = co_await access->knock();
    if (!self || !toggled)
        co_return;
    co_await HapticFeedbackHelper::lightImpact();
}

void VersionTile::copy()
{
    // Copies the `commit` field, not the short form that the tile displays.
    QGuiApplication::clipboard()->setText(AppBuild::current().commit);
    KitToast toast;
    toast.title = ProfileTexts::buildHashCopied(AppLocalizationsScope::languageAt(this));
    Toaster::of(this).show(std::move(toast));
}

// Both links end in apply(), so a new updater state and a new language redraw the tile by the same
// path.
UpdatesTile::UpdatesTile(QWidget* parent)
    : KitTile(new KitItem, parent), _title(KitItem::titleText({})), _details(KitItem::detailsText({})),
      _icon(new KitIcon(LucideGlyph::download, kAboutIconSize)),
      _updates(this, &UpdatesScope::stateChanged, [this](UpdatesScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    item()->setPrefix(_icon);
    item()->setTitle(_title);
    item()->setDetails(_details);
    setOnPressed([this] {
        auto* scope = _updates.get();
        // Presses are dropped while a check or download runs, which keeps a second sync from
        // starting on top of the first. apply() keeps `_busy` in step with the state.
        if (!scope || _busy)
            return;
        UpdatesStateController& controller = scope->controller();
        if (scope->state().ready)
            spawnDetached(controller.restart(), QStringLiteral("updates tile restart"));
        else
            spawnDetached(controller.sync(), QStringLiteral("updates tile sync"));
    });
}

QString UpdatesTile::title() const
{
    return _title->text();
}

QString UpdatesTile::details() const
{
    return _details->text();
}

QString UpdatesTile::accessibleText() const
{
    // Leaves out the separator when there are no details, so the name does not end in a comma.
    return _details->text().isEmpty() ? _title->text() : _title->text() + QStringLiteral(", ") + _details->text();
}

void UpdatesTile::accessibleState(QAccessible::State& state) const
{
    KitTile::accessibleState(state);
    state.busy = _busy;
}

void UpdatesTile::apply()
{
    const auto* scope = _updates.get();
    if (!scope)
        return;
    const UpdatesState& state = scope->state();
    const Language language = AppLocalizationsScope::languageAt(this);
    const QString current = state.currentVersion.value_or(QString());
    const bool loading = state.stateType == StateType::loading;
    char32_t glyph = LucideGlyph::download;
    QString title;
    QString details = current;
    bool loader = false;
    // The order sets the priority: a ready offer wins over progress still in the state, and
    // progress over plain loading. The details show the current version unless an offer or a
    // percentage replaces it.
    if (state.ready && state.offer) {
        title = ProfileTexts::restartToUpdate(language);
        details = state.offer->version;
        glyph = LucideGlyph::rotateCw;
    } else if (state.progress) {
        title = ProfileTexts::downloadingUpdate(language);
        details = QString::number(*state.progress) + QLatin1Char('%');
        loader = loading;
    } else if (loading) {
        title = ProfileTexts::checkingForUpdates(language);
        loader = true;
    } else if (state.stateType == StateType::failure) {
        title = ProfileTexts::couldntUpdate(language);
    } else if (state.stateType == StateType::success) {
        title = ProfileTexts::upToDate(language);
    } else {
        title = ProfileTexts::checkForUpdates(language);
    }
    _title->setText(title);
    _details->setText(details);
    // Of `_icon` and `_loader` one is set at a time. The prefix is replaced only when the tile
    // changes between them, so a running loader is not rebuilt for every percent of progress.
    if (loader && !_loader) {
        _loader = new WaveformLoader(kAboutLoaderSize);
        _icon = nullptr;
        item()->setPrefix(_loader);
    } else if (!loader && !_icon) {
        _icon = new KitIcon(glyph, kAboutIconSize);
        _loader = nullptr;
        item()->setPrefix(_icon);
    }
    // An icon that stays in place may still need another glyph, as when an update becomes ready.
    if (_icon)
        _icon->setGlyph(glyph);
    if (_busy != loading) {
        _busy = loading;
        QAccessible::State changed;
        // Names the flag that changed, not its new value, so it is true both when the work starts
        // and when it ends. The value itself comes from accessibleState, which is why `_busy` is
        // updated first.
        changed.busy = true;
        KitAccessibleControl::announceState(this, changed);
    }
    // While a check or download runs the tile offers nothing.
    setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

AboutContent::AboutContent(QWidget* parent)
    : SettingsBody({}, parent), _contact(new SettingsDoor({.prefix = new KitIcon(LucideGlyph::mail, kAboutIconSize),
                                                           .value = AppConfig::current().supportEmail})),
      _licenses(new SettingsDoor({.prefix = new KitIcon(LucideGlyph::scale, kAboutIconSize)})),
      _version(new VersionTile), _debug(new DebugGroup),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope&) { relabel(AppLocalizationsScope::languageAt(this)); })
{
    _contact->setOnPressed([this] { spawnDetached(contactSupport(this), QStringLiteral("about contact")); });
    _licenses->setOnPressed([this] { openLicenses(); });
    _group = new SettingsGroup(std::nullopt, {_contact, _licenses, _version});
    // Before the stretch that closes the column.
    column()->insertWidget(1, _group);
    column()->insertWidget(2, _debug);
    // Gives the entries their titles at once; the localisation link relabels them in the language
    // in use.
    relabel(Language::en);
}

bool AboutContent::event(QEvent* event)
{
    // The updates entry is there only under an updater, which the page learns once it stands in the tree.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::ParentChange) && !_placed) {
        // The choice is final once a scope is found, even if it has no current version and so gets
        // no tile. Without a scope the next polish or change of parent tries again.
        if (const auto* updates = maybeScopeOf<UpdatesScope>(this)) {
            _placed = true;
            if (updates->state().currentVersion) {
                _updates = new UpdatesTile;
                _group->tiles()->addTile(_updates);
            }
        }
    }
    return SettingsBody::event(event);
}

void AboutContent::relabel(Language language)
{
    _contact->setTitle(ProfileTexts::contactUs(language));
    _licenses->setTitle(ProfileTexts::openSourceLicenses(language));
    _version->relabel(language);
}

void AboutContent::openLicenses()
{
    const Routes route(Routes::profileLicenses);
    ShellSpacesScope::of(this).profile().push(route.page({.key = route.name(), .retainState = true}));
}

QCoro::Task<> AboutContent::contactSupport(QPointer<AboutContent> self)
{
    const bool opened = co_await openSupportMail();
    // Only a failure is reported, and only while the page still exists to show the toast.
    if (!self || opened)
        co_return;
    showErrorToast(self, ProfileTexts::couldntOpenMail(AppLocalizationsScope::languageAt(self)));
}

} // namespace qb
