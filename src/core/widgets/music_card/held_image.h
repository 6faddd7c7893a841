#pragma once

#include "core/widgets/music_card/image_request.h"

#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace qb {

class KitIcon;
class TimedAnimation;

// A network image of `side` × `side`: the placeholder while it loads and when it fails; the first
// decoded image cross-fades in over 150 ms, while an image the loader already holds shows at once.
// Drawn with the given fit (cover crops, contain fits inside), clipped anti-aliased to the shape the
// owner gives.
class HeldImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int fadeMs = 150;
    // The outline the image is clipped to, in the widget's coordinates; none draws the whole square.
    using Shape = std::function<QPainterPath(const QRectF&)>;

    HeldImage(QUrl url, qreal side, Qt::AspectRatioMode fit, KitIcon* placeholder, QWidget* parent = nullptr);

    void setShape(Shape shape);
    // Shows the image at `url` instead, as a new view of it would: at once when the loader holds it.
    void setUrl(QUrl url);
    bool showsImage() const { return !_image.isNull(); }
    // How far the image has faded in: 1 once it is shown in full, 0 before it arrives.
    qreal shownFade() const { return _fade; }
    KitIcon* placeholder() const { return _placeholder; }

    QSize sizeHint() const override;

    // Draws `image` into `box` with `fit`, the overhang of a cover fit cropped away.
    static void paintFitted(QPainter& painter, const QImage& image, const QRectF& box, Qt::AspectRatioMode fit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void request();
    void arrive(QImage image);
    void setFade(qreal fade);

    QUrl _url;
    qreal _side;
    Qt::AspectRatioMode _fit;
    QPointer<KitIcon> _placeholder;
    Shape _shape;
    QImage _image;
    bool _asked = false;
    qreal _fade = 0;
    QPointer<TimedAnimation> _animation;
    ImageRequestOwner _request{this};
};

} // namespace qb
