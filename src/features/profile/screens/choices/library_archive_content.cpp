/*
 * Offers the presets for archiving the library automatically and writes the chosen one to the
 * user's profile. A press goes to `_select()`, which marks the new choice at once through
 * `_pending` and starts `_write()`. When the write calls back, `_pending` is dropped and the mark
 * follows the profile again. `_busy` lets one write run at a time. Changes of the profile and of
 * the language both end in `apply()`, which asks `_chosen()` what to mark.
 */
#include "features/profile/screens/choices/library_archive_content.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "desktop_kit/kit_text.h"
#include "features/profile/models/update_profile_request.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/choices/choice_texts.h"
#include "features/profile/screens/profile_choice_write.h"
#include "features/profile/screens/settings_block.h"
#include "features/profile/screens/settings_group.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kExplanationInset = 12;
// Tile `i` stands for preset `i` in `apply()`, so the order here is also the order on screen.
constexpr LibraryAutoArchive kPresets[] = {LibraryAutoArchive::manual, LibraryAutoArchive::day,
                                           LibraryAutoArchive::week, LibraryAutoArchive::month};

std::optional<QString> presetSubtitle(LibraryAutoArchive preset, Language language)
{
    if (preset == LibraryAutoArchive::manual)
        return ProfileTexts::manualArchiveSubtitle(language);
    return std::nullopt;
}

} // namespace

LibraryArchiveContent::LibraryArchiveContent(QWidget* parent)
    : SettingsBody({}, parent), _profile(this, &ProfileScope::stateChanged, [this](ProfileScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    QList<KitTile*> tiles;
    for (const LibraryAutoArchive preset : kPresets) {
        auto* tile = new ChoiceTile({.title = ProfileTexts::archive(preset, Language::en),
                                     .subtitle = presetSubtitle(preset, Language::en),
                                     .onSelect = [this, preset] { _select(preset); }});
        _tiles.append(tile);
        tiles.append(tile);
    }
    _explanation = new KitText(ProfileTexts::archiveExplanation(Language::en));
    _explanation->setWrapping(true);
    // Its one-line width must not widen the tile: it wraps to the width it is given.
    _explanation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _explanation->setStyle(
        [text = _explanation](const KitTheme&) { return AppThemeContext::textMuted(text).bodySmall; });
    // In a layout, so the block takes the height the wrapped text needs at its width.
    auto* block = new QWidget;
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(kExplanationInset, kExplanationInset, kExplanationInset, kExplanationInset);
    blockColumn->addWidget(_explanation);
    // Joins the group but not `_tiles`, which has to hold the preset tiles alone to match
    // `kPresets` by index.
    tiles.append(new SettingsBlock(block));
    column()->insertWidget(column()->count() - 1, new SettingsGroup(std::nullopt, tiles));
    apply();
}

std::optional<LibraryAutoArchive> LibraryArchiveContent::_chosen() const
{
    // The choice being written wins over the profile, so a profile update arriving meanwhile does
    // not make the mark jump back.
    if (_pending)
        return _pending;
    const auto* scope = maybeScopeOf<ProfileScope>(this);
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::optional<UserProfile>& profile = scope ? scope->state().profile : std::nullopt;
    return LibraryAutoArchiveX::resolve(profile ? profile->libraryAutoArchiveAfterHours : std::nullopt);
}

void LibraryArchiveContent::_select(LibraryAutoArchive preset)
{
    // While a write runs further presses are dropped, not queued. Choosing the preset already in
    // force sends nothing.
    if (_busy || _chosen() == preset)
        return;
    auto* scope = maybeScopeOf<ProfileScope>(this);
    if (!scope)
        return;
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("archive haptic"));
    // Both are set before `apply()`, so the mark moves before the back end has answered.
    _pending = preset;
    _busy = true;
    apply();
    // Shares ownership of the controller, so it outlives the scope if the page goes while the
    // write is running.
    auto profile = std::static_pointer_cast<ProfileStateController>(scope->controller().shared_from_this());
    spawnDetached(_write(this, std::move(profile), preset), QStringLiteral("set archive hold"));
}

QCoro::Task<> LibraryArchiveContent::_write(QPointer<LibraryArchiveContent> self,
                                            std::shared_ptr<ProfileStateController> profile, LibraryAutoArchive preset)
{
    const std::optional<qint64> hours = LibraryAutoArchiveX::hours(preset);
    UpdateProfileRequest request;
    // A preset with hours is sent as that number. One without is sent as `clear`, and the log text
    // then ends in "null".
    request.libraryAutoArchiveAfterHours =
        hours ? Patch<std::optional<qint64>>(*hours) : Patch<std::optional<qint64>>(clear);
    QCoro::Task<bool> writing =
        writeProfileChoice(QPointer<QWidget>(self.data()), std::move(profile), std::move(request),
                           QStringLiteral("[LibraryArchive] Failed to set hold ") +
                               (hours ? QString::number(*hours) : QStringLiteral("null")),
                           &ProfileTexts::archiveFailed, [self] {
                               // `_pending` must be empty before `apply()`, or the mark would stay
                               // on the pressed preset whatever the profile now holds.
                               self->_pending.reset();
                               self->_busy = false;
                               self->apply();
                           });
    co_await std::move(writing);
}

void LibraryArchiveContent::apply()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    const std::optional<LibraryAutoArchive> chosen = _chosen();
    for (int i = 0; i < _tiles.size(); ++i) {
        relabelChoice(_tiles[i], ProfileTexts::archive(kPresets[i], language), presetSubtitle(kPresets[i], language));
        // An empty `chosen` equals no preset, so then no tile is marked.
        _tiles[i]->setChosen(chosen == kPresets[i]);
    }
    _explanation->setText(ProfileTexts::archiveExplanation(language));
}

} // namespace qb
