/*
 * Loads the catalog in a detached coroutine, then builds the axis selector, hint and tiles and
 * keeps their marks in step with the profile and lens scopes. A load stores the platforms and sets
 * the phase; the phase view calls back into makeContent(), which queues apply(). A press goes
 * through _select() to the write for the current axis. Hint and marks are derived in apply() from
 * _axis, _pending and the scopes, so a change to one of these must be followed by it.
 */
#include "features/profile/screens/platform_picker/platform_picker_list.h"

#include "core/app/lens/track_lens_controller.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/music_card/platform_tiles.h"
#include "core/widgets/states/animated_size.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/state_phase_view.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/profile/models/update_profile_request.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/profile_choice_write.h"
#include "json/app_exception.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kLoadingSpace = 32;
constexpr int kBelowAxis = 12;
constexpr int kBelowHint = 16;
constexpr qreal kPlatformCheckSize = 18;

QString hintOf(PlatformAxis axis, Language language)
{
    return axis == PlatformAxis::covers ? ProfileTexts::coversHint(language) : ProfileTexts::listeningHint(language);
}

} // namespace

PlatformPickerList::PlatformPickerList(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)),
      _profile(this, &ProfileScope::stateChanged, [this](ProfileScope&) { apply(); }),
      _lens(this, &TrackLensScope::platformChanged, [this](TrackLensScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    _phases = new StatePhaseView({
        .content = [this] { return makeContent(); },
        .empty = [this] { return makeContent(); },
        .failureTitle = [this] { return ProfileTexts::servicesFailed(AppLocalizationsScope::languageAt(this)); },
        .retryLabel = [this] { return WidgetTexts::retry(AppLocalizationsScope::languageAt(this)); },
        .retry = [this] { _retry(); },
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_phases);
    // The loader stands with room around it; the content fills the list.
    layout->setContentsMargins(0, kLoadingSpace, 0, kLoadingSpace);
    // At once, not when first shown: a page built and never shown would keep its loader turning.
    spawnDetached(_load(this, _options.load), QStringLiteral("platform catalog"));
}

void PlatformPickerList::_retry()
{
    _phases->setPhase(StatePhase::loading);
    layout()->setContentsMargins(0, kLoadingSpace, 0, kLoadingSpace);
    spawnDetached(_load(this, _options.load), QStringLiteral("platform catalog"));
}

// Static, with the list held by QPointer and the load by value: both live in the coroutine's
// frame, so a list destroyed during the wait is noticed afterwards.
QCoro::Task<> PlatformPickerList::_load(QPointer<PlatformPickerList> self, Load load)
{
    QList<Platform> platforms;
    bool failed = false;
    try {
        QCoro::Task<QList<Platform>> loading = load();
        platforms = co_await std::move(loading);
    } catch (const AppException&) {
        failed = true;
    }
    if (!self)
        co_return;
    // An empty catalog leaves nothing to choose: it fails as a failed load does.
    const bool usable = !failed && !platforms.isEmpty();
    // Stored before the phase changes, because the content built for the new phase reads
    // _platforms.
    if (usable)
        self->_platforms = std::move(platforms);
    self->showLoaded(usable ? StatePhase::content : StatePhase::failure);
}

void PlatformPickerList::showLoaded(StatePhase phase)
{
    layout()->setContentsMargins(0, 0, 0, 0);
    _phases->setPhase(phase);
}

// Builds fresh content each time the phase view asks. The members pointing into it are QPointers,
// so they turn null when that content is destroyed, and apply() skips them while they are null.
QWidget* PlatformPickerList::makeContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const Language language = AppLocalizationsScope::languageAt(this);
    if (_options.showAxis) {
        _axisSelector = new PlatformAxisSelector([this](PlatformAxis axis) { setAxis(axis); });
        _axisSelector->setAxis(_axis, language);
        column->addWidget(_axisSelector);
        column->addSpacing(kBelowAxis);
        _hint = new StateCrossfade;
        // A hint of another length eases to its height while the two fade.
        _hintBox = new AnimatedSize(_hint, StateCrossfade::duration);
        column->addWidget(_hintBox);
        column->addSpacing(kBelowHint);
    }
    // Marks of earlier content go first; each suffix then registers its icon under the platform's
    // id for apply() to find.
    _checks.clear();
    PlatformTileParts parts{.suffix = [this](const Platform& platform) -> QWidget* {
        auto* check = new KitIcon(0, kPlatformCheckSize);
        _checks.insert(platform.id, check);
        return check;
    }};
    _tiles = new PlatformTiles(
        _platforms, [this](const Platform& platform) { _select(platform); }, std::move(parts));
    column->addWidget(_tiles);
    // Built inside the phase view's turn: the marks and texts follow once the tiles stand.
    QMetaObject::invokeMethod(
        this, [this] { apply(); }, Qt::QueuedConnection);
    return content;
}

void PlatformPickerList::setAxis(PlatformAxis axis)
{
    if (axis == _axis)
        return;
    _axis = axis;
    apply();
}

// Covers read the lens alone. Listening prefers the choice still being written: with "a" in the
// profile and "b" pressed, the answer is "b" until settling clears _pending, then whatever the
// profile holds. Without the scope there is none, and no tile is checked.
std::optional<QString> PlatformPickerList::_selectedId() const
{
    if (_axis == PlatformAxis::covers)
        return maybeScopeOf<TrackLensScope>(this) ? TrackLensScope::platformOf(this) : std::nullopt;
    if (_pending)
        return _pending;
    return maybeScopeOf<ProfileScope>(this) ? ProfileScope::platformOf(this) : std::nullopt;
}

void PlatformPickerList::_select(const Platform& platform)
{
    if (_axis == PlatformAxis::covers)
        _selectCovers(platform);
    else
        _selectListening(platform);
}

void PlatformPickerList::_selectListening(const Platform& platform)
{
    auto* scope = maybeScopeOf<ProfileScope>(this);
    if (!scope)
        return;
    const std::optional<QString> current = _pending ? _pending : ProfileScope::platformOf(this);
    // One write at a time: presses are dropped until settling clears _busy. So is a press on the
    // checked platform. With none chosen the optional is empty and equals no id, so the first
    // press writes.
    if (_busy || current == platform.id)
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("platform haptic"));
    _pending = platform.id;
    _busy = true;
    apply();
    // Shared ownership keeps the controller alive for the whole write, even if its scope goes
    // first.
    auto profile = std::static_pointer_cast<ProfileStateController>(scope->controller().shared_from_this());
    spawnDetached(_writeListening(this, std::move(profile), platform), QStringLiteral("set primary platform"));
}

// Takes the platform by value, as the reference from the press may not last through the wait. The
// settling callback uses `self` unchecked, because writeProfileChoice() runs it only after finding
// the same widget alive.
QCoro::Task<> PlatformPickerList::_writeListening(QPointer<PlatformPickerList> self,
                                                  std::shared_ptr<ProfileStateController> profile, Platform platform)
{
    UpdateProfileRequest request;
    request.primaryPlatformId = platform.id;
    QCoro::Task<bool> writing = writeProfileChoice(
        QPointer<QWidget>(self.data()), std::move(profile), std::move(request),
        QStringLiteral("[PlatformPicker] Failed to set platform ") + platform.id, &ProfileTexts::serviceFailed, [self] {
            self->_pending.reset();
            self->_busy = false;
            self->apply();
        });
    // True means written with the list still there, so `self` can be read here.
    if (co_await std::move(writing) && self->_options.onSelected)
        self->_options.onSelected(platform);
}

void PlatformPickerList::_selectCovers(const Platform& platform)
{
    auto* lens = maybeScopeOf<TrackLensScope>(this);
    if (!lens)
        return;
    const std::optional<QString> account =
        maybeScopeOf<ProfileScope>(this) ? ProfileScope::platformOf(this) : std::nullopt;
    // The account's own platform is stored as no override: with account "a", pressing "a" gives
    // none and pressing "b" gives "b". Without an account platform a press gives its own id.
    const std::optional<QString> value = platform.id == account ? std::nullopt : std::optional(platform.id);
    // The override is compared, not the checked id: an override that names the account's platform
    // is still cleared by pressing that platform.
    if (lens->platformOverride() == value)
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("platform haptic"));
    auto controller = std::static_pointer_cast<TrackLensController>(lens->controller().shared_from_this());
    // The controller's operation reports a failure; the list shows what its state holds.
    spawnDetached(
        [](std::shared_ptr<TrackLensController> lens, std::optional<QString> value) -> QCoro::Task<> {
            // What the coroutine needs comes in as parameters, which live in its frame; captures
            // would die with the temporary closure while the coroutine still waits.
            QCoro::Task<> setting = lens->setPlatform(std::move(value));
            co_await std::move(setting);
        }(std::move(controller), value),
        QStringLiteral("set track lens"));
}

// Runs after a change of axis, pending choice, scope or language, and may come before any content
// stands.
void PlatformPickerList::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    if (_axisSelector)
        _axisSelector->setAxis(_axis, language);
    if (_hint) {
        // A new axis fades to its hint; a new language relabels the hint in place.
        auto* shown = qobject_cast<KitText*>(_hint->child());
        // The cross-fade's state holds the axis as an int, 0 for listening and 1 for covers: a
        // mismatch means a new axis, a missing child the first hint.
        if (!shown || _hint->state() != QVariant(int(_axis))) {
            auto* text = new KitText(hintOf(_axis, language));
            text->setWrapping(true);
            text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            text->setStyle([text](const KitTheme&) { return AppThemeContext::textMuted(text).bodySmall; });
            _hint->setContent(QVariant(int(_axis)), text);
        } else if (shown->text() != hintOf(_axis, language)) {
            shown->setText(hintOf(_axis, language));
        }
    }
    const std::optional<QString> selected = _selectedId();
    if (!_tiles)
        return;
    for (KitTile* tile : _tiles->tiles()) {
        // A tile is matched to its platform by the mark inside it, whose key is the id; marks
        // already destroyed are skipped. With nothing selected no key matches, so each mark is
        // cleared.
        for (auto check = _checks.cbegin(); check != _checks.cend(); ++check) {
            if (!check.value() || !tile->isAncestorOf(check.value()))
                continue;
            const bool chosen = check.key() == selected;
            check.value()->setGlyph(chosen ? LucideGlyph::check : 0);
            tile->setSelected(chosen);
        }
    }
}

} // namespace qb
