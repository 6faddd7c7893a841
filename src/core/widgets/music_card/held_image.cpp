/*
 * Shows one requested image in a fixed square, with a single fade value that both hides the
 * placeholder and reveals the image. The constructor and setUrl start a request whose answer lands
 * in arrive; arrive sets the fade to 1 or animates it there, and paintEvent draws from the stored
 * image and fade.
 */
#include "core/widgets/music_card/held_image.h"

#include "core/widgets/music_card/image_request.h"
#include "core/widgets/states/easing.h"
#include "desktop_kit/kit_icon.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/timed_animation.h"

#include <QPainter>
#include <QtMath>

namespace qb {

HeldImage::HeldImage(QUrl url, qreal side, Qt::AspectRatioMode fit, KitIcon* placeholder, QWidget* parent)
    : QWidget(parent), _url(std::move(url)), _side(side), _fit(fit), _placeholder(placeholder)
{
    setFixedSize(qCeil(side), qCeil(side));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (_placeholder) {
        _placeholder->setParent(this);
        _placeholder->setGeometry(rect());
    }
    request();
}

void HeldImage::request()
{
    // When the loader already holds the image, requestImage calls arrive before it returns, so
    // arrive still sees false and skips the animation; a later answer finds true. The flag must
    // therefore be set only after the call.
    _asked = false;
    requestImage(_request.renew(), _url, qCeil(_side), devicePixelRatioF(),
                 [this](const QImage& image) { arrive(image); });
    _asked = true;
}

void HeldImage::setUrl(QUrl url)
{
    if (url == _url)
        return;
    _url = std::move(url);
    // A fade still running would raise the value again after the reset below. The QPointer is null
    // once a finished animation has deleted itself, so the delete then does nothing.
    delete _animation;
    _image = QImage();
    setFade(0);
    request();
}

void HeldImage::setShape(Shape shape)
{
    _shape = std::move(shape);
    update();
}

QSize HeldImage::sizeHint() const
{
    return QSize(qCeil(_side), qCeil(_side));
}

void HeldImage::arrive(QImage image)
{
    _image = std::move(image);
    // An image the loader held while we asked shows at once; one that came later fades in.
    if (!_asked) {
        setFade(1);
        return;
    }
    _animation = new TimedAnimation(this);
    _animation->setDuration(fadeMs);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { setFade(t.toDouble()); });
    _animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HeldImage::setFade(qreal fade)
{
    _fade = fade;
    if (_placeholder) {
        _placeholder->setVisible(fade < 1);
        // The placeholder leaves on the ease-in curve while the image comes in on the ease-out one.
        _placeholder->setOpacity(1 - easeInCubic(fade));
    }
    update();
}

void HeldImage::resizeEvent(QResizeEvent*)
{
    if (_placeholder)
        _placeholder->setGeometry(rect());
}

void HeldImage::paintFitted(QPainter& painter, const QImage& image, const QRectF& box, Qt::AspectRatioMode fit)
{
    const QSizeF logical = image.deviceIndependentSize();
    const QSizeF drawn = logical.scaled(box.size(), fit);
    // With a cover fit the target can exceed the box: a 200 × 100 image in a 50 × 50 box is drawn
    // at 100 × 50 from x = -25, and the clip crops 25 from each side.
    const QRectF target(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void HeldImage::paintEvent(QPaintEvent*)
{
    if (_image.isNull() || _fade <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(easeOutCubic(_fade));
    const QRectF box = rect();
    const auto draw = [&](QPainter& p) { paintFitted(p, _image, box, _fit); };
    if (_shape)
        paintClipped(painter, _shape(box), draw);
    else
        draw(painter);
}

} // namespace qb
