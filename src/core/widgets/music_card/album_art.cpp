#include "core/widgets/music_card/album_art.h"

#include "core/app/theme/app_shapes.h"
#include "core/widgets/music_card/held_image.h"
#include "desktop_kit/kit_icon.h"

#include <QPainter>
#include <QtMath>

namespace qb {

AlbumArt::AlbumArt(std::optional<QString> artworkUrl, AlbumArtSize size, QWidget* overlay, QWidget* parent)
    : QWidget(parent), _size(size), _note(new KitIcon(noteGlyph, albumArtSide(size) * 0.4)), _overlay(overlay),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    const int side = qCeil(albumArtSide(size));
    setFixedSize(side, side);
    if (artworkUrl) {
        _image = new HeldImage(QUrl(*artworkUrl), side, Qt::KeepAspectRatioByExpanding, _note, this);
        _image->setShape([this](const QRectF&) { return shape(); });
    } else {
        _note->setParent(this);
    }
    if (_overlay) {
        _overlay->setParent(this);
        _overlay->raise();
    }
    refresh();
    // Fixed size: the children take their places now, shown or not.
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
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = theme->theme()->colorScheme.surfaceContainerHigh.value_or(QColor());
    painter.fillPath(shape(), fill);
}

} // namespace qb
