/*
 * Shows a person either as an icon in a painted circle or as a kit avatar with initials and an
 * optional image. The constructor picks the variant for good: one of _icon and _avatar is set, and
 * the other methods branch on which pointer is not null. Colours are applied in refresh, which
 * runs at construction, on a theme change and after setPerson.
 */
#include "core/widgets/music_card/user_avatar.h"

#include "core/app/theme/app_typography.h"
#include "core/widgets/music_card/image_request.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_icon.h"

#include <QPainter>
#include <QtMath>

namespace qb {

namespace {

// The ring lies over the avatar, so it is a child of its own above the kit avatar.
class AvatarRing : public QWidget {
public:
    // The ring covers the whole avatar, so without this attribute it would take the mouse events
    // meant for what lies below.
    explicit AvatarRing(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the path, so an inset of 1 keeps the stroke inside: in
        // a 40 px box the path runs from 1 to 39 and the stroke from 0 to 40.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

UserAvatar::UserAvatar(QString initials, UserAvatarSize size, UserAvatarOptions options, QWidget* parent)
    : QWidget(parent), _diameter(userAvatarDiameter(size)), _options(std::move(options)),
      _initials(std::move(initials)), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); })
{
    const int side = qCeil(_diameter);
    setFixedSize(side, side);
    if (_options.icon) {
        _icon = new KitIcon(*_options.icon, _diameter / 2, std::nullopt, this);
    } else {
        _avatar = new KitAvatar(_diameter, _initials, TextStyle(), this);
        if (_options.imageUrl)
            loadImage(*_options.imageUrl);
    }
    // Created after the icon or avatar, because later siblings stack on top.
    if (_options.ring)
        _ring = new AvatarRing(this);
    refresh();
    // Fixed size: the children take their places now, shown or not.
    resizeEvent(nullptr);
}

void UserAvatar::loadImage(const QString& url)
{
    requestImage(_request.renew(), QUrl(url), qCeil(_diameter), devicePixelRatioF(),
                 [avatar = _avatar](const QImage& image) { avatar->setImage(image); });
}

void UserAvatar::setPerson(QString initials, std::optional<QString> imageUrl)
{
    // The icon variant has no person to change, and an unchanged person must not restart the image
    // load.
    if (!_avatar || (initials == _initials && imageUrl == _options.imageUrl))
        return;
    _initials = std::move(initials);
    if (imageUrl != _options.imageUrl) {
        _options.imageUrl = std::move(imageUrl);
        _avatar->clearImage();
        // Renewed even when no new URL follows; the returned request is not used here, so it is
        // deleted at once.
        delete _request.renew();
        if (_options.imageUrl)
            loadImage(*_options.imageUrl);
    }
    refresh();
}

QSize UserAvatar::sizeHint() const
{
    const int side = qCeil(_diameter);
    return QSize(side, side);
}

void UserAvatar::refresh()
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    const QColor ink = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    if (_icon)
        _icon->setColor(ink);
    if (_avatar)
        _avatar->setInitials(_initials, AppTypography::glyph(ink, _diameter * 0.36, 600));
    if (_ring) {
        // The cast holds because the constructor is the one place that sets _ring, and it makes an
        // AvatarRing.
        static_cast<AvatarRing*>(_ring)->color = scheme.outlineVariant;
        _ring->update();
    }
    update();
}

void UserAvatar::resizeEvent(QResizeEvent*)
{
    if (_ring)
        _ring->setGeometry(rect());
    if (_avatar)
        _avatar->setGeometry(rect());
    if (_icon) {
        const QSize icon = _icon->sizeHint();
        _icon->setGeometry(QRect(QPoint((width() - icon.width()) / 2, (height() - icon.height()) / 2), icon));
    }
}

void UserAvatar::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1 px outline inside the box.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_icon) {
        if (_options.iconOutline) {
            painter.setPen(QPen(scheme.outlineVariant, 1));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.secondaryContainer.value_or(scheme.surfaceContainerHighest));
        }
        painter.drawEllipse(circle);
    }
}

} // namespace qb
