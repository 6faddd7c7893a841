/*
 * Builds a group of debug tiles that comes and goes with the DebugAccess value. Once the group
 * stands under a dependency scope, follow() subscribes to that value, and reveal() swaps the tiles
 * in or out and animates the height that sizeHint() reports. A press on a select tile opens a menu
 * whose choice goes to the tile's callback. Environment and scenario choices pass through
 * changeWorld(), which wipes local traces before applying them. The tile pointers are cleared on
 * hiding, so updates arriving later check them first.
 */
#include "features/profile/screens/about/debug_group.h"

#include "core/app/config/app_config.h"
#include "core/app/config/app_environment.h"
#include "core/app/config/debug_access.h"
#include "core/app/router/routes.h"
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/remote/mock/mock_contract.h"
#include "core/data/sources/remote/mock/mock_scenario.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/states/state_crossfade.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/titled_value.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/shell_spaces.h"
#include "features/shell/state/space_navigator.h"
#include "platform/share_sheet.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QEvent>

namespace qb {

namespace {

constexpr qreal kDebugIconSize = 20;
constexpr qreal kDebugChevronSize = 18;

// The array is passed for its length alone: N is deduced from it and its contents go unread.
// Position i becomes T(i), so a list index equals the enumerator's value, and callers can cast a
// picked index back to the enum or an enum to `current`. This holds while the enumerators run from
// 0 without gaps.
template <class T, std::size_t N> QList<DebugChoice> choicesOf(const std::array<std::string_view, N>&)
{
    QList<DebugChoice> choices;
    for (std::size_t i = 0; i < N; ++i)
        choices.append(debugChoice(T(i)));
    return choices;
}

template <class T> QList<DebugChoice> choicesOf()
{
    return choicesOf<T>(EnumNames<T>::names);
}

char32_t environmentIcon(AppEnvironment stored)
{
    return stored == AppEnvironment::mock ? LucideGlyph::flaskConical : LucideGlyph::cloud;
}

} // namespace

// `options` is moved from first, so the later initialisers read `_options`. That works because
// `_options` is declared before the icon and the title, and members are initialised in declaration
// order. Without a callback the tile gets no chevron and is disabled.
DebugSelectTile::DebugSelectTile(Options options, QWidget* parent)
    : KitTile(new KitItem, parent), _options(std::move(options)), _icon(new KitIcon(_options.icon, kDebugIconSize)),
      _titled(new TitledValue(_options.title, {})), _menuController(new KitPopoverController(this))
{
    item()->setPrefix(_icon);
    item()->setTitle(_titled);
    if (_options.onSelected)
        item()->setSuffix(new KitIcon(LucideGlyph::chevronsUpDown, kDebugChevronSize));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setEnabled(bool(_options.onSelected));
    setSubtitle(_options.subtitle);
    setCurrent(_options.current);
    setOnPressed([this] { toggleMenu(); });
    // Sent on closing as well as on opening: the set bit marks which flag changed, while
    // accessibleState() gives its present value.
    connect(_menuController, &KitPopoverController::openChanged, this, [this] {
        QAccessible::State changed;
        changed.expanded = true;
        KitAccessibleControl::announceState(this, changed);
    });
}

// Updates the shown value without calling onSelected, so a change reported from outside doesn't
// trigger another one.
void DebugSelectTile::setCurrent(int current)
{
    _options.current = current;
    _titled->setValue(value());
}

void DebugSelectTile::setSubtitle(const std::optional<QString>& subtitle)
{
    _options.subtitle = subtitle;
    item()->setSubtitle(subtitle ? KitItem::subtitleText(*subtitle) : nullptr);
}

void DebugSelectTile::setIcon(char32_t icon)
{
    _icon->setGlyph(icon);
}

QString DebugSelectTile::value() const
{
    // QList::value() returns a default DebugChoice for an index outside the list, so a stray
    // `current` is not an out-of-range access.
    return _options.options.value(_options.current).label;
}

bool DebugSelectTile::hasChevron() const
{
    return item()->suffix() != nullptr;
}

QString DebugSelectTile::accessibleText() const
{
    QString name = _options.title + QStringLiteral(", ") + value();
    if (_options.subtitle)
        name += QStringLiteral(", ") + *_options.subtitle;
    return name;
}

void DebugSelectTile::accessibleState(QAccessible::State& state) const
{
    KitTile::accessibleState(state);
    state.hasPopup = isEnabled();
    state.expandable = isEnabled();
    state.expanded = _menuController->isOpen();
}

void DebugSelectTile::toggleMenu()
{
    if (!_options.onSelected)
        return;
    if (_menuController->isOpen()) {
        _menuController->hide();
        return;
    }
    // Made on every opening, so the check mark stands on the current value.
    delete _menu.data();
    KitMenuGroup items;
    for (int i = 0; i < _options.options.size(); ++i) {
        // The index is captured by value, while `_options.current` is read when the entry is
        // chosen, so the comparison uses the value of that moment.
        const DebugChoice& choice = _options.options[i];
        items.append(
            {.title = choice.label, .subtitle = choice.hint, .checked = i == _options.current, .action = [this, i] {
                 if (i != _options.current)
                     _options.onSelected(i);
             }});
    }
    _menu = new KitPopoverMenu(this, _menuController, {items}, KitAnchor::belowEnd);
    _menuController->show();
}

DebugGroup::DebugGroup(QWidget* parent)
    : QWidget(parent), _crossfade(new StateCrossfade(this)), _height(new TimedAnimation(this)),
      _pillLiftLink(this, &PillLiftScope::modeChanged, [this](PillLiftScope&) {
          if (_pillLift)
              _pillLift->setCurrent(int(PillLiftScope::modeOf(this)));
      })
{
    _crossfade->setContent(false, new QWidget);
    _height->setDuration(int(sizeChange.count()));
    _height->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores a height for sizeHint() and asks the parent layout to measure
    // again. When the run finishes the override is dropped, and the hint follows the tiles' own
    // height once more.
    connect(_height, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _animatedHeight = value.toInt();
        updateGeometry();
    });
    connect(_height, &QAbstractAnimation::finished, this, [this] {
        _animatedHeight.reset();
        updateGeometry();
    });
    // With a fixed vertical policy the layout gives the group the height it hints, which is what
    // lets the animation drive its real size.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizePolicy(policy);
}

DebugGroup::~DebugGroup() = default;

bool DebugGroup::event(QEvent* event)
{
    // The scope is looked up from the group's place in the widget tree, which may not be settled
    // in the constructor. Both events retry the lookup until it succeeds.
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
        follow();
    return QWidget::event(event);
}

void DebugGroup::follow()
{
    // Doubles as the "already subscribed" mark: a second pass would connect to the switch twice.
    if (_dependencies)
        return;
    const auto* container = maybeScopeOf<DependencyInherited>(this);
    if (!container || !container->dependencies().debugAccess.isSet())
        return;
    _dependencies = &container->dependencies();
    DebugAccess* access = _dependencies->debugAccess().get();
    connect(access, &Notifier::changed, this, [this, access] { reveal(access->value(), true); });
    // The state found on first attachment is shown at once; later changes of the switch are
    // animated.
    reveal(access->value(), false);
}

void DebugGroup::reveal(bool on, bool animate)
{
    if (on == _shown && _crossfade->child())
        return;
    // Starting from the height on screen keeps a reversal smooth: if the switch goes off when the
    // group has grown to 180 of 420 pixels, it shrinks from 180 to 0.
    const int from = height();
    _shown = on;
    _crossfade->setContent(on, on ? makeTiles() : new QWidget);
    if (!on) {
        _environment = nullptr;
        _scenario = nullptr;
        _pillLift = nullptr;
    }
    // Stopping midway doesn't emit finished(), so the override has to be cleared here as well.
    _height->stop();
    _animatedHeight.reset();
    if (animate) {
        _height->setStartValue(from);
        _height->setEndValue(targetHeight());
        _animatedHeight = from;
        _height->start();
    }
    updateGeometry();
}

int DebugGroup::targetHeight() const
{
    QWidget* child = _crossfade->child();
    if (!child || !_shown)
        return 0;
    // Before the first layout the width is 0, so the child's preferred width stands in for
    // measuring its height.
    const int width = this->width() > 0 ? this->width() : child->sizeHint().width();
    return child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
}

QSize DebugGroup::sizeHint() const
{
    return {QWidget::sizeHint().width(), _animatedHeight.value_or(targetHeight())};
}

void DebugGroup::resizeEvent(QResizeEvent*)
{
    // Aligned to the top: while the group grows the tiles stand at their own height, cut below.
    _crossfade->setGeometry(0, 0, width(), std::max(height(), targetHeight()));
    // A new width can rewrap the tiles and change their height, so another layout pass is
    // requested. During an animation the height differs from the target on purpose, and no request
    // is made.
    if (!_animatedHeight && height() != targetHeight())
        updateGeometry();
}

QWidget* DebugGroup::makeTiles()
{
    const Dependencies& dependencies = *_dependencies;
    const auto& preferences = dependencies.localStorage();
    const std::shared_ptr<LocalTraces> traces = dependencies.localTraces();

    _environment = new DebugSelectTile(
        {.icon = environmentIcon(AppEnvironmentX::read(*preferences)),
         .title = ProfileTexts::environmentTitle(),
         .options = choicesOf<AppEnvironment>(),
         .onSelected = [this, traces, preferences](int index) {
             const auto chosen = AppEnvironment(index);
             spawnDetached(changeWorld(this, traces,
                                       [preferences, chosen] { return AppEnvironmentX::write(*preferences, chosen); }),
                           QStringLiteral("debug environment"));
         }});
    // Fills in the current value and subtitle left out of the options above, so creation and later
    // refreshes share one path.
    applyEnvironment();

    // Without a registered controller the tile stays disabled and shows the stored scenario with a
    // note.
    const std::shared_ptr<MockScenarioController> controller =
        dependencies.scenario.isSet() ? dependencies.scenario() : nullptr;
    DebugSelectTile::Options scenario{.icon = LucideGlyph::clapperboard,
                                      .title = ProfileTexts::scenarioTitle(),
                                      .options = choicesOf<MockScenario>()};
    if (controller) {
        scenario.current = int(controller->value());
        // Started, not awaited: the restart remounts the root this group stands in.
        scenario.onSelected = [this, traces, weak = std::weak_ptr(controller)](int index) {
            const auto chosen = MockScenario(index);
            // The action is a coroutine whose captures live in the lambda object. changeWorld()
            // holds that object in its own frame until the action completes, so `weak` and
            // `chosen` survive the suspension. The weak pointer keeps the tile from extending the
            // controller's life; if the controller is gone after the wipe, nothing restarts.
            spawnDetached(changeWorld(this, traces,
                                      [weak, chosen]() -> QCoro::Task<> {
                                          if (const auto live = weak.lock())
                                              co_await live->restart(chosen);
                                      }),
                          QStringLiteral("debug scenario"));
        };
    } else {
        scenario.current = int(MockScenarioX::read(*preferences));
        scenario.subtitle = ProfileTexts::onlyInMock();
    }
    _scenario = new DebugSelectTile(std::move(scenario));
    // The tile is the connection's context, so the connection ends with it and repeated showing
    // doesn't pile up handlers.
    if (controller)
        connect(controller.get(), &Notifier::changed, _scenario, [this] { applyScenario(); });

    // Choosing a mode only sets it in the scope; the tile's value follows through `_pillLiftLink`
    // when the scope reports the change.
    _pillLift = new DebugSelectTile({.icon = LucideGlyph::pill,
                                     .title = ProfileTexts::pillLiftTitle(),
                                     .options = choicesOf<PillLiftMode>(),
                                     .current = int(PillLiftScope::modeOf(this)),
                                     .onSelected = [this](int index) {
                                         spawnDetached(PillLiftScope::controllerOf(this).set(PillLiftMode(index)),
                                                       QStringLiteral("debug pill lift"));
                                     }});

    _vibeLab = new SettingsDoor({.prefix = new KitIcon(LucideGlyph::droplets, kDebugIconSize),
                                 .title = ProfileTexts::vibeLabTitle(),
                                 .subtitle = ProfileTexts::vibeLabSubtitle(),
                                 .onPress = [this] { openLab(Routes::vibeLab); }});
    _statesLab = new SettingsDoor({.prefix = new KitIcon(LucideGlyph::flaskConical, kDebugIconSize),
                                   .title = ProfileTexts::statesLabTitle(),
                                   .subtitle = ProfileTexts::statesLabSubtitle(),
                                   .onPress = [this] { openLab(Routes::statesLab); }});

    auto* exportItem = new KitItem;
    exportItem->setPrefix(new KitIcon(LucideGlyph::fileText, kDebugIconSize));
    exportItem->setTitle(KitItem::titleText(ProfileTexts::exportContract()));
    exportItem->setSuffix(new KitIcon(LucideGlyph::share, kDebugChevronSize));
    _export = new KitTile(exportItem);
    _export->setOnPressed([] { spawnDetached(exportContract(), QStringLiteral("debug contract export")); });

    return new SettingsGroup(ProfileTexts::debugTitle(),
                             {_environment, _scenario, _pillLift, _vibeLab, _statesLab, _export});
}

void DebugGroup::applyEnvironment()
{
    if (!_environment || !_dependencies)
        return;
    // Read anew each time: the running process keeps the environment it started with.
    const AppEnvironment stored = AppEnvironmentX::read(*_dependencies->localStorage());
    _environment->setCurrent(int(stored));
    _environment->setIcon(environmentIcon(stored));
    // With the process started on mock, storing another environment brings up the restart note,
    // and storing mock again removes it.
    const bool differs = _dependencies->environment.isSet() && stored != _dependencies->environment();
    _environment->setSubtitle(differs ? std::optional(ProfileTexts::restartToApply()) : std::nullopt);
}

void DebugGroup::applyScenario()
{
    if (_scenario && _dependencies && _dependencies->scenario.isSet() && _dependencies->scenario())
        _scenario->setCurrent(int(_dependencies->scenario()->value()));
}

void DebugGroup::openLab(int route)
{
    // The int must be a Routes::Value; the cast does no check.
    const Routes lab{Routes::Value(route)};
    ShellSpacesScope::of(this).profile().push(lab.page({.key = lab.name(), .retainState = true}));
}

// Arguments are taken by value so they live in the coroutine frame across suspensions. The group
// may be destroyed during either wait, hence a check after each. If it goes during the wipe, the
// action is not run and the choice is not applied.
QCoro::Task<> DebugGroup::changeWorld(QPointer<DebugGroup> self, std::shared_ptr<LocalTraces> traces,
                                      std::function<QCoro::Task<>()> action)
{
    co_await traces->wipe();
    if (!self)
        co_return;
    co_await action();
    if (self)
        self->applyEnvironment();
}

QCoro::Task<> DebugGroup::exportContract()
{
    QString origin = AppConfig::current().apiOrigin.toString();
    // Trailing slashes are cut so that appending "/api" leaves a single slash between the two: an
    // origin ending in "//" loses both first.
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    const QString path = MockContract::exportFile(origin + QStringLiteral("/api"));
    const QString name = QString::fromLatin1(MockContract::kFileName);
    co_await ShareSheet::current().shareFile(path, QStringLiteral("text/markdown"), name);
}

} // namespace qb
