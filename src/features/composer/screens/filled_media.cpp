/*
 * Builds a row for one chosen media and keeps its texts in step with the language and the
 * composer's platform names. The constructor settles what depends on the media's status and the
 * lock, so a change of either needs a new card, which LetterBody makes. Both scope links end in
 * refresh(), which words and styles the title and subtitle again from the stored media.
 */
#include "features/composer/screens/filled_media.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_texts.h"
#include "features/composer/screens/composer_glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kCardIconSize = 16;
constexpr int kButtonSide = 32;

// The haptic is started detached, so the action runs without waiting for it. The action is called
// without a check, so it must not be empty: the clear button wraps its optional callback for that
// reason.
KitIconButton* smallGhost(char32_t glyph, QString (*name)(Language), std::function<void()> action)
{
    auto* button = new KitIconButton(KitButton::Variant::ghost, glyph, kCardIconSize, name);
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setOnPressed([action = std::move(action)] {
        spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("media card"));
        action();
    });
    return button;
}

} // namespace

// The artwork is built from _media, since the parameter has been moved from by then; this relies
// on _media being declared before _art. The links are declared after the labels, so these exist
// before a link can call back.
FilledMedia::FilledMedia(Media media, bool locked, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent), _media(std::move(media)), _art(new AlbumArt(_media.artworkUrl(), AlbumArtSize::hero)),
      _title(new KitText({})), _subtitle(new KitText({})),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); }),
      _composer(this, &ComposerScope::stateChanged, [this](ComposerScope& scope) {
          // Stored before refresh(), which reads the names from this copy.
          _platformNames = scope.state().platformNames;
          refresh();
      })
{
    _title->setWrapping(true, 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Only a media with an artwork URL gets the light; the condition also guards the dereference.
    // Otherwise the art goes into the row bare.
    row->addWidget(_media.artworkUrl() ? ArtLight::under(_art, ArtLight::art(*_media.artworkUrl())) : _art, 0,
                   Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // The equal stretches above and below keep the two lines centred against the artwork.
    column->addStretch();
    column->addWidget(_title);
    column->addWidget(_subtitle);
    column->addStretch();
    row->addLayout(column, 1);
    if (_media.status() == MediaStatus::failed) {
        _retry = smallGhost(ComposerGlyphs::retry, &WidgetTexts::retry, [this] {
            // The controller is looked up at the press, so the card holds no pointer to it.
            spawnDetached(ComposerScope::scopeControllerOf(this).retryMediaResolve(), QStringLiteral("media retry"));
        });
        row->addWidget(_retry, 0, Qt::AlignVCenter);
    }
    // Exactly one of _lock and _clear is made, so one of their getters returns null; _retry is
    // null unless the media failed.
    if (locked) {
        _lock = new KitIcon(ComposerGlyphs::lock, kCardIconSize);
        _lock->setFixedSize(kButtonSide, kButtonSide);
        row->addWidget(_lock, 0, Qt::AlignVCenter);
    } else {
        _clear = smallGhost(ComposerGlyphs::close, &KitTexts::clear, [onClear = std::move(onClear)] {
            if (onClear)
                onClear();
        });
        row->addWidget(_clear, 0, Qt::AlignVCenter);
    }
}

void FilledMedia::refresh()
{
    const AppLocalizationsScope* texts = _texts.get();
    if (!texts)
        return;
    const Media shown = MediaDisplay::asShown(_media, this);
    QString subtitle = MediaDisplay::subtitle(shown, texts->localizations());
    // A source whose id has no known name adds nothing. With the subtitle "A" and an id that maps
    // to "B", the line reads "A · B".
    if (const auto& source = _media.sourcePlatformId(); source && _platformNames.contains(*source))
        subtitle += QStringLiteral(" · ") + _platformNames.value(*source);
    _title->setText(MediaDisplay::title(shown, texts->localizations()));
    _subtitle->setText(subtitle);
    // The style function can be called after refresh() has returned, so it holds its own copy of
    // shown.
    _title->setStyle(
        [this, shown](const KitTheme&) { return MediaDisplay::titleStyle(shown, this, &TextTheme::titleMedium); });
    _subtitle->setStyle(
        [this, shown](const KitTheme&) { return MediaDisplay::subtitleStyle(shown, this, &TextTheme::bodyMedium); });
}

} // namespace qb
