#pragma once

#include "toolkit/overflow_layer.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <optional>
#include <stop_token>

class QPainter;
class QWidget;

namespace qb {

// The light that artwork casts on the surface around it: its image drawn through a Gaussian blur
// (sigma 32.5, decal edges: nothing smeared in from outside), laid under the artwork 8 px right and
// down and painted beyond the artwork's box. The blur is computed once per address, side and device
// pixel ratio, on the worker pool, and kept in the image loader's cache within the budget of the images
// themselves; a light whose image fails stays empty.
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

    // Paints the light for an artwork box `box` (before the offset) at the current opacity.
    void paint(QPainter& painter, const QRectF& box) const;

Q_SIGNALS:
    void changed();

private:
    explicit ArtLight(QUrl url, QImage source = {});
    void attach(QWidget* child);
    static QCoro::Task<> _light(QPointer<ArtLight> self, QString key, QUrl url, qreal side, qreal dpr,
                                std::stop_token gone);
    static QCoro::Task<> _lightOf(QPointer<ArtLight> self, QImage source, qreal side, qreal dpr);
    // `image` blurred on the worker pool.
    static QCoro::Task<QImage> _blurInPool(QImage image, qreal side, qreal dpr);
    void lit(const QImage& blurred);
    static QCoro::Task<std::optional<QImage>> _blurOf(QString key, QUrl url, qreal side, qreal dpr,
                                                      std::stop_token abort);

    QUrl _url;
    QImage _source;
    QImage _blurred;
    qreal _opacity = 1;
    QPointer<OverflowLayer> _layer;
};

} // namespace qb
