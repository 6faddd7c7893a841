#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/music_card/media_sizes.h"
#include "desktop_kit/lucide_glyphs.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qb {

class HeldImage;
class KitIcon;

// An artwork square of one of the three sizes: the surface-container-high superellipse, the music
// note while there is no image, the image itself clipped to the shape, and an optional overlay on top.
class AlbumArt : public QWidget {
    Q_OBJECT
public:
    static constexpr char32_t noteGlyph = LucideGlyph::music;

    AlbumArt(std::optional<QString> artworkUrl, AlbumArtSize size, QWidget* overlay = nullptr,
             QWidget* parent = nullptr);

    // Shows another artwork (or the note alone) as a new square of it would.
    void setArtworkUrl(const std::optional<QString>& artworkUrl);
    // The outline everything is clipped to, in the widget's coordinates.
    QPainterPath shape() const;
    HeldImage* image() const { return _image; }
    KitIcon* note() const { return _note; }
    QWidget* overlay() const { return _overlay; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void holdImage(const QString& artworkUrl);

    AlbumArtSize _size;
    KitIcon* _note;
    HeldImage* _image = nullptr;
    QPointer<QWidget> _overlay;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
