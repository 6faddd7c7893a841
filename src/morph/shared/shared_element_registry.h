#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace qb {

class MorphController;
class MorphSharedElement;

// The shared elements of one flight: the source side as measured in the tag's content when its ghost is
// taken, the target side as the live elements of the flight's target content. An id registers once per
// side; the first comes first.
class SharedElementRegistry {
public:
    struct Source {
        QString id;
        QRectF rect; // relative to the source content
    };
    // One travelling copy: where it is drawn in the flying surface, and what.
    struct Layer {
        QString id;
        QRectF rect;
        QPixmap pixmap;
    };

    // Measures the elements inside `sourceContent`, replacing what was measured before.
    void recordSources(const QWidget* sourceContent);
    void clearSources() { _sources.clear(); }
    void registerTarget(MorphSharedElement* element);
    void unregisterTarget(MorphSharedElement* element);

    // Source ids that the target side has too, in source order.
    QStringList pairedIds() const;
    bool canFly(const QString& id) const { return _flying.contains(id); }

    // The copies travelling at the controller's value from the source place (relative to `sourceRect`)
    // to the target place (relative to `targetRect`, measured in `targetContent`'s own layout), in the
    // coordinates of the surface at `frameRect`. None while the controller rests.
    QList<Layer> buildSharedFlightLayers(const MorphController& controller, const QRectF& frameRect,
                                         const QRectF& sourceRect, const QWidget* targetContent,
                                         const QRectF& targetRect);

private:
    QList<Source> _sources;
    QHash<QString, QPointer<MorphSharedElement>> _targets;
    QSet<QString> _flying;
};

} // namespace qb
