#pragma once

#include "morph/theme/morph_surface.h"
#include "toolkit/rounded_border.h"
#include "toolkit/scope.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <optional>

namespace qb {

class MorphController;
class MorphScope;
class MorphSurfaceScope;
class MorphTagIdScope;

// A launch surface of flights: wraps a child, registers with the morph scope above it under its id,
// draws nothing and lets the pointer through while its surface flies (keeping its place, so the flight
// can keep measuring it), and shows a landing bump when the surface comes back.
class MorphTag : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString id;
        RoundedBorder shape = {RoundedBorder::Kind::roundedRectangle, 0, std::nullopt};
        QColor color = {};
        double elevation = 0;
        double bumpAmount = 0;
        double bumpDistance = 0;
    };

    // Takes `child` and lays it out over the whole tag.
    MorphTag(Options options, QWidget* child, QWidget* parent = nullptr);
    ~MorphTag() override;

    const QString& id() const { return _options.id; }
    const Options& options() const { return _options; }
    // A new id moves the registration and any flight in the air along with it.
    void setOptions(Options options);
    QWidget* child() const { return _child; }

    // Shown and under the scope it registered with.
    bool isTreeActive() const;
    // The tag's rect in `ancestor`'s coordinates (any widget of the same window), while it is active.
    std::optional<QRectF> tryCaptureRect(const QWidget* ancestor) const;

    bool isHidden() const { return _hidden; }
    MorphController* bumpController() const { return _bumpController; }
    QPointF impactAxis() const { return _impactAxis; }
    void hideForFlight();
    void reveal();
    // `controller`'s value drives the bump along `axis`; an axis shorter than 1 points down.
    void revealWithBump(MorphController* controller, QPointF axis);
    void clearBump();

    MorphSurface effectiveSurface() const;

Q_SIGNALS:
    // The tag applied a new look (hidden, bump driver, axis).
    void rebuilt();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onScope(MorphScope& scope);
    void rebuild();
    void applyBump();

    Options _options;
    QWidget* _boundary;
    QPointer<QWidget> _child;
    MorphTagIdScope* _idScope;
    MorphSurfaceScope* _surfaceScope;
    QPointer<MorphScope> _scope;
    bool _hidden = false;
    QPointer<MorphController> _bumpController;
    QMetaObject::Connection _bumpConnection;
    QPointF _impactAxis{0, 1};
    ScopeLink<MorphScope> _link;
};

} // namespace qb
