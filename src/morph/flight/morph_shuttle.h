#pragma once

#include "morph/frame/morph_frame.h"
#include "morph/scope/morph_tag.h"
#include "morph/shared/shared_element_registry.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace qb {

class ContentEffect;
class MorphClipEffect;
class MorphFlight;

// The flying surface of a flight, an overlay entry built again on every frame: it morphs from the tag's
// rect, shape and colour to the target's, fades the tag content's snapshot out and the caller's live
// target content in, and carries the shared elements between the two. It holds the keyboard while shown
// (Escape closes the flight) and takes pointer input only once the flight is nearly open.
class MorphShuttle : public QWidget {
    Q_OBJECT
public:
    explicit MorphShuttle(std::shared_ptr<MorphFlight> flight);
    ~MorphShuttle() override;

    // Measures both ends again and places the surface at the controller's value.
    void buildFrame();

    const MorphFrame& frame() const { return _frame; }
    // The surface's rect in the shuttle's coordinates.
    QRectF surfaceRect() const { return _surface; }
    // The caller's target content, laid out at the target rect's size.
    QWidget* content() const { return _contentFrame; }
    const QList<SharedElementRegistry::Layer>& sharedLayers() const { return _shared; }
    // Where the snapshot of the tag's content is drawn, in the shuttle's coordinates.
    QRectF ghostRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Layers;

    void takeGhost();
    void paintLayers(QPainter& painter) const;

    std::shared_ptr<MorphFlight> _flight;
    MorphTag::Options _source;
    // Holds the content inside the surface's shape, in flight and at rest.
    QWidget* _clip;
    MorphClipEffect* _clipEffect;
    QWidget* _contentFrame;
    ContentEffect* _contentEffect;
    Layers* _layers;
    QPixmap _ghost;
    QSizeF _ghostSize;
    MorphFrame _frame;
    QRectF _surface;
    QList<SharedElementRegistry::Layer> _shared;
    QPointer<QWidget> _previousFocus;
};

} // namespace qb
