#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/music_card_data.h"
#include "desktop_kit/lucide_glyphs.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QSpacerItem;
class QVBoxLayout;

namespace qb {

class AlbumArt;
class KitText;
class MediaFactsLine;
class MediaOpenGesture;
class TimedAnimation;
class VibeMark;

// The media of a card: the hero artwork (with its play overlay while openable, and its light under it
// with a glow), the title, the subtitle with the facts, and the vibe. While openable the whole block
// opens the media and follows the pointer; otherwise it takes no input.
class MusicTrackBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr int fadeMs = 150;
    static constexpr qreal hoveredGlow = 76.0 / 255;
    static constexpr char32_t playGlyph = LucideGlyph::play;

    MusicTrackBlock(const MusicCardData& data, bool openable, bool glow, std::function<void()> onOpened,
                    QWidget* parent = nullptr);

    // Shows another letter's media as a new block of it would: not hovered, nothing fading.
    void setData(const MusicCardData& data);

    bool isHovered() const { return _hovered; }
    void setHovered(bool hovered);
    // The play overlay's opacity now, 0 without an overlay.
    qreal overlayOpacity() const { return _overlayOpacity; }
    AlbumArt* art() const { return _art; }
    ArtLight* light() const { return _light; }
    MediaOpenGesture* gesture() const { return _gesture; }
    KitText* title() const { return _title; }
    MediaFactsLine* subtitle() const { return _subtitle; }
    VibeMark* vibe() const { return _vibe; }

private:
    void refresh();
    void placeLight();
    void rest();
    void animate(TimedAnimation* animation, qreal to);

    Media _media;
    Media _shown;
    bool _openable;
    bool _glow;
    bool _hovered = false;
    qreal _overlayOpacity = 0;
    AlbumArt* _art = nullptr;
    QPointer<ArtLight> _light;
    MediaOpenGesture* _gesture = nullptr;
    KitText* _title = nullptr;
    MediaFactsLine* _subtitle = nullptr;
    VibeMark* _vibe = nullptr;
    QSpacerItem* _vibeGap = nullptr;
    QVBoxLayout* _textColumn = nullptr;
    QWidget* _overlay = nullptr;
    TimedAnimation* _overlayFade = nullptr;
    TimedAnimation* _glowFade = nullptr;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
