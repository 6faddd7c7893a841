/*
 * Shows a letter's artwork, title, facts and vibe, and answers the pointer by fading the play
 * overlay in and the light under the artwork down. Hover goes from the gesture to setHovered(),
 * which starts the fades through animate(); their ticks write _overlayOpacity and the light's
 * opacity. The gesture, the overlay and the fades exist only in an openable block, and the light
 * only with a glow and an artwork address, hence the null checks. setData() keeps the widgets,
 * ends any hover and then refills them.
 */
#include "core/widgets/music_card/music_track_block.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/media_display.h"
#include "core/widgets/music_card/media_facts_line.h"
#include "core/widgets/music_card/media_open_gesture.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/timed_animation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

// A light at rest under a hovered block is drawn at its very opacity.
static_assert(int(MusicTrackBlock::hoveredGlow * 255 + 0.5) % ArtLight::fadeStep == 0);

namespace {

// Black at 70 % with the white play icon, clipped to the artwork's shape, at the block's opacity.
class PlayOverlay : public QWidget {
public:
    // Takes the address of the block's artwork pointer, not its value, because the overlay is made
    // before the artwork that receives it. The artwork is therefore looked up at each paint.
    PlayOverlay(const MusicTrackBlock* block, const AlbumArt* const* art) : _block(block), _art(art)
    {
        // Lets the pointer through, so the overlay does not keep hover and clicks from what lies
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal opacity = _block->overlayOpacity();
        if (opacity <= 0 || !*_art)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        // An alpha of 179 out of 255 is the 70 %.
        paintClipped(painter, (*_art)->shape(), [&](QPainter& p) { p.fillRect(rect(), QColor(0, 0, 0, 179)); });
        KitIcon::paint(painter, QRectF(rect()).center(), MusicTrackBlock::playGlyph, 24, Qt::white);
    }

private:
    const MusicTrackBlock* _block;
    const AlbumArt* const* _art;
};

} // namespace

// _media is what the gesture opens, while _shown is the form that is displayed; every text and the
// artwork come from _shown. The openable and glow choices are fixed for the life of the block.
MusicTrackBlock::MusicTrackBlock(const MusicCardData& data, bool openable, bool glow, std::function<void()> onOpened,
                                 QWidget* parent)
    : QWidget(parent), _media(data.media), _shown(MediaDisplay::asShown(data.media, parent ? parent : this)),
      _openable(openable), _glow(glow), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    _overlay = openable ? new PlayOverlay(this, &_art) : nullptr;
    _art = new AlbumArt(_shown.artworkUrl(), AlbumArtSize::hero, _overlay);
    placeLight();
    row->addWidget(_art, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    _textColumn = column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The style is worked out when the callback runs, so it follows the _shown of a later
    // setData().
    _title = new KitText(QString(), [this](const KitTheme&) {
        return MediaDisplay::titleStyle(_shown, this, &TextTheme::headlineSmall);
    });
    _title->setWrapping(true, 2);
    column->addWidget(_title);
    column->addSpacing(4);
    _subtitle = new MediaFactsLine;
    column->addWidget(_subtitle);
    // The mark takes no space without a vibe; its gap goes with it.
    _vibeGap = new QSpacerItem(0, data.vibe ? 6 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(_vibeGap);
    _vibe = new VibeMark(data.vibe);
    column->addWidget(_vibe, 0, Qt::AlignLeft);
    // Takes the spare height, so short texts stay at the top beside the 80 px artwork.
    column->addStretch();
    row->addLayout(column, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (openable) {
        _gesture = new MediaOpenGesture(_media, content);
        _gesture->setOptions({.onOpened = std::move(onOpened),
                              .onHover = [this](bool hovered) { setHovered(hovered); },
                              .semanticLabel = _shown.name()});
        outer->addWidget(_gesture);
        _overlayFade = new TimedAnimation(this);
        // _overlay is certain to exist here, as it too is made when openable is true.
        connect(_overlayFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            _overlayOpacity = value.toDouble();
            _overlay->update();
        });
        _glowFade = new TimedAnimation(this);
        connect(_glowFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            // Tested at each tick because setData() can remove the light or bring a new one while
            // the connection stays.
            if (_light)
                _light->setOpacity(value.toDouble());
        });
    } else {
        outer->addWidget(content);
    }
    refresh();
}

// Brings the light in line with _glow and the artwork address: removes it, gives it another
// address or makes it. The artwork must exist before this runs, since a new light is put under it.
void MusicTrackBlock::placeLight()
{
    const std::optional<QString> url = _glow ? _shown.artworkUrl() : std::nullopt;
    if (!url) {
        // The light belongs to its layer, which goes with it.
        if (_light)
            delete _light->layer();
        return;
    }
    if (_light) {
        _light->setUrl(*url);
        return;
    }
    _light = ArtLight::art(*url);
    ArtLight::under(_art, _light);
}

void MusicTrackBlock::setData(const MusicCardData& data)
{
    // Comes first so that no fade begun for the former letter goes on over the new one.
    rest();
    _media = data.media;
    _shown = MediaDisplay::asShown(data.media, this);
    _art->setArtworkUrl(_shown.artworkUrl());
    placeLight();
    if (_gesture) {
        _gesture->setMedia(_media);
        // The options are copied, changed and put back, so the onOpened and onHover callbacks
        // given at construction stay in place.
        MediaOpenGesture::Options options = _gesture->options();
        options.semanticLabel = _shown.name();
        _gesture->setOptions(std::move(options));
    }
    // The gap's height tells whether a vibe was shown before: 6 means yes, 0 means no. From one
    // vibe to another the gap stays and no new layout is asked for.
    if (bool(data.vibe) != (_vibeGap->sizeHint().height() > 0)) {
        _vibeGap->changeSize(0, data.vibe ? 6 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        _textColumn->invalidate();
    }
    _vibe->setVibe(data.vibe);
    refresh();
}

// Goes to the unhovered state at once, without a fade: overlay at 0, light at 1.
void MusicTrackBlock::rest()
{
    _hovered = false;
    if (_overlayFade)
        _overlayFade->stop();
    if (_glowFade)
        _glowFade->stop();
    _overlayOpacity = 0;
    if (_overlay)
        _overlay->update();
    if (_light)
        _light->setOpacity(1);
}

void MusicTrackBlock::setHovered(bool hovered)
{
    // A repeated report of the same state would start the fades anew. In a block that is not
    // openable the animations are null, so it must leave here.
    if (!_openable || hovered == _hovered)
        return;
    _hovered = hovered;
    animate(_overlayFade, hovered ? 1 : 0);
    // The light dims from 1 to 76/255, about 0.3, while the overlay comes up.
    if (_light)
        animate(_glowFade, hovered ? hoveredGlow : 1);
}

// Works for both fades and tells them apart by pointer: anything that is not _overlayFade is taken
// to be the light's.
void MusicTrackBlock::animate(TimedAnimation* animation, qreal to)
{
    // Starts from the opacity of this moment, so a reversal does not jump: when the pointer leaves
    // with the overlay at 0.4, it goes from 0.4 to 0, again over the full 150 ms.
    const qreal from = animation == _overlayFade ? _overlayOpacity : (_light ? _light->opacity() : 1);
    animation->stop();
    animation->setDuration(fadeMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

void MusicTrackBlock::refresh()
{
    // The title and the facts need the theme's styles and colours, so both wait until there is
    // one.
    if (!_theme.get())
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    _title->setText(MediaDisplay::title(_shown, texts));
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    // The glyph takes onSurface when the scheme has no onSurfaceVariant.
    _subtitle->setContent({.subtitle = MediaDisplay::subtitle(_shown, texts),
                           .subtitleStyle = MediaDisplay::subtitleStyle(_shown, this, &TextTheme::bodyMedium),
                           .facts = MediaDisplay::facts(_shown, texts),
                           .glyph = MediaDisplay::factsGlyph(_shown),
                           .mutedStyle = AppThemeContext::textMuted(this).bodyMedium,
                           .glyphColor = scheme.onSurfaceVariant.value_or(scheme.onSurface)});
}

} // namespace qb
