#pragma once

#include "core/widgets/music_card/image_request.h"
#include "toolkit/overflow_layer.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <functional>
#include <optional>
#include <stop_token>

class QPainter;
class QWidget;

namespace qb {

// The light that artwork casts on the surface around it: its image drawn through a Gaussian blur
// (sigma 32.5, decal edges: nothing smeared in from outside), laid under the artwork 8 px right and
// down and painted beyond the artwork's box. The blur is computed once per address, side and device
// pixel ratio, on the worker pool, and kept in the image loader's cache within the budget of the images
// themselves, at the size it is painted at; a light whose image fails stays empty.
class ArtLight : public QObject {
    Q_OBJECT
public:
    static constexpr qreal sigma = 32.5;
    static constexpr qreal offset = 8;

    // The light of the network image at `url`, cover fit.
    static ArtLight* art(const QString& url);
    // The light of an image already in memory (a photo shown from its bytes), cover fit.
    static ArtLight* of(QImage image);
    // Lays `light` under `child` (which it then belongs to) and gives `child` back.
    static QWidget* under(QWidget* child, ArtLight* light);

    // Before `under`: the light stays inside `card`, an ancestor of the child, cut to the path `shape`
    // gives for the card's box in the child's coordinates. It then lies on the card's background instead
    // of under the card, where it could only show around it.
    void keepInside(QWidget* card, std::function<QPainterPath(const QRectF& card)> shape);

    // Lights the artwork at `url` instead, as a new light of it would: at once when its blur is held.
    void setUrl(const QString& url);

    bool isEmpty() const { return _blurred.isNull(); }
    qreal opacity() const { return _opacity; }
    void setOpacity(qreal opacity);
    OverflowLayer* layer() const { return _layer; }

    // How far the blur reaches beyond the blurred box, in logical pixels.
    static int spread();
    // `image` cropped to cover `side` × `side` logical pixels, padded by the spread on every side and
    // blurred: three box-blur passes per axis, which come within a few per cent of a Gaussian. Computed
    // at a ratio of at most 1 whatever `dpr` is.
    static QImage blur(const QImage& image, qreal side, qreal dpr);
    // `blurred` as it is kept and painted: its transparent margin cut away evenly (its centre stays) and
    // scaled to the ratio `dpr` it is painted at, as the paint would scale it. It paints exactly as
    // `blurred` would.
    static QImage asPainted(const QImage& blurred, qreal dpr);

    // Paints the light for an artwork box `box` (before the offset) at the current opacity. Below full
    // opacity the faded light is dithered (its few levels of alpha would otherwise show as rings), at the
    // nearest fade step.
    void paint(QPainter& painter, const QRectF& box) const;
    // `image` (premultiplied) scaled by `opacity`, each value rounded up or down by an ordered dither.
    static QImage dithered(const QImage& image, qreal opacity);
    // A fade's steps, in 255ths of full opacity: a 150 ms fade moves about one step a frame, and the hovered
    // glow (76/255) is a step, so a light at rest is drawn at its very opacity.
    static constexpr int fadeStep = 19;
    // `blurred` dithered at the fade step nearest `opacity`, kept for the last few asked: a fade passes the
    // same steps each time, and every light of one artwork shares them. The reference holds until the next
    // call.
    static const QImage& faded(const QImage& blurred, qreal opacity);

Q_SIGNALS:
    void changed();

private:
    explicit ArtLight(QUrl url, QImage source = {});
    void attach(QWidget* child);
    // Asks for the blur of the image, for the child's side.
    void load();
    static QCoro::Task<> _light(QPointer<ArtLight> self, QPointer<QObject> request, QString key, QUrl url, qreal side,
                                qreal dpr, std::stop_token gone);
    static QCoro::Task<> _lightOf(QPointer<ArtLight> self, QImage source, qreal side, qreal dpr);
    // `image` blurred on the worker pool.
    static QCoro::Task<QImage> _blurInPool(QImage image, qreal side, qreal dpr);
    void lit(const QImage& blurred);
    static QCoro::Task<std::optional<QImage>> _blurOf(QString key, QUrl url, qreal side, qreal dpr,
                                                      std::stop_token abort);

    QUrl _url;
    QImage _source;
    QImage _blurred;
    QPointer<QWidget> _card;
    std::function<QPainterPath(const QRectF&)> _cardShape;
    qreal _opacity = 1;
    QPointer<OverflowLayer> _layer;
    QPointer<QWidget> _child;
    ImageRequestOwner _request{this};
};

} // namespace qb
