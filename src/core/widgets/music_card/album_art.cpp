/*
 * Shows a square cover over a filled ground: a held image when there is an artwork address,
 * otherwise a note icon, with an optional overlay on top. `_image` tells the two cases apart:
 * while it is null the note is placed directly in this widget, otherwise the note has been handed
 * to the image. setArtworkUrl switches between them and must then raise the overlay and place the
 * children again.
 */
#include "core/widgets/music_card/album_art.h"

#include "core/app/theme/app_shapes.h"
#include "core/widgets/music_card/held_image.h"
#include "desktop_kit/kit_icon.h"
#include "toolkit/filled_shape.h"

#include <QPainter>
#include <QtMath>

namespace qb {

// The note takes 0.4 of the side, so a side of 50 would give a note of 20.
AlbumArt::AlbumArt(std::optional<QString> artworkUrl, AlbumArtSize size, QWidget* overlay, QWidget* parent)
    : QWidget(parent), _size(size), _note(new KitIcon(noteGlyph, albumArtSide(size) * 0.4)), _overlay(overlay),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    const int side = qCeil(albumArtSide(size));
    setFixedSize(side, side);
    if (artworkUrl)
        holdImage(*artworkUrl);
    else
        _note->setParent(this);
    if (_overlay) {
        _overlay->setParent(this);
        _overlay->raise();
    }
    refresh();
    // Fixed size: the children take their places now, shown or not.
    resizeEvent(nullptr);
}

void AlbumArt::holdImage(const QString& artworkUrl)
{
    _image = new HeldImage(QUrl(artworkUrl), width(), Qt::KeepAspectRatioByExpanding, _note, this);
    _image->setShape([this](const QRectF&) { return shape(); });
}

void AlbumArt::setArtworkUrl(const std::optional<QString>& artworkUrl)
{
    if (artworkUrl && _image) {
        _image->setUrl(QUrl(*artworkUrl));
        return;
    }
    // Past this test exactly one of the two is there, an address or an image, so the code below
    // always switches.
    if (!artworkUrl && !_image)
        return;
    if (_image) {
        // The note stands alone again, without the image's fade on it.
        _note->setOpacity(1);
        // Taken back before the image is deleted, since a child widget is deleted with its parent.
        _note->setParent(this);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        _note->show();
        delete _image;
        _image = nullptr;
    } else {
        holdImage(*artworkUrl);
        // A child added to a parent that is already visible stays hidden until it is shown.
        _image->show();
    }
    if (_overlay)
        _overlay->raise();
    // The size is fixed, so no resize event would come to place the new child.
    resizeEvent(nullptr);
}

QPainterPath AlbumArt::shape() const
{
    return AppShapes::of(albumArtRadius(_size)).path(rect());
}

QSize AlbumArt::sizeHint() const
{
    const int side = qCeil(albumArtSide(_size));
    return QSize(side, side);
}

void AlbumArt::refresh()
{
    if (const ThemeScope* theme = _theme.get())
        _note->setColor(theme->theme()->colorScheme.onSurfaceVariant);
    update();
}

void AlbumArt::resizeEvent(QResizeEvent*)
{
    if (_image)
        _image->setGeometry(rect());
    else
        _note->setGeometry(rect());
    if (_overlay)
        _overlay->setGeometry(rect());
}

void AlbumArt::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const QColor fill = theme->theme()->colorScheme.surfaceContainerHigh.value_or(QColor());
    QPainter painter(this);
    // The ground is filled once per size, colour and ratio: a list paints many of the same.
    painter.drawImage(0, 0, filledShape(shape(), size(), devicePixelRatioF(), fill));
}

} // namespace qb
