#pragma once

#include "morph/liquid_field/morph_mass.h"
#include "morph/skin/morph_link.h"
#include "morph/skin/morph_skin_pane.h"
#include "morph/skin/morph_skin_surface.h"
#include "morph/theme/morph_stroke.h"
#include "toolkit/scope.h"
#include "toolkit/theme_scope_base.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class QMouseEvent;

namespace qb {

class MorphFlight;
class MorphScope;
class MorphTag;

// A small set of rounded pieces drawn as one liquid surface under their content: pieces that come within
// the blend radius flow into each other. Each piece's content is a child widget laid out at the piece's
// rect; its channel moves the child (geometry) and scales it (a ContentEffect about its centre) while the
// surface follows, all without a relayout. While a piece is scaled, Qt's routing by geometry would miss its
// drawn content, so the skin takes the pointer over it and hands each press on to the child it hit. The
// field's settings come from the morph theme above the
// skin (k 24 and cell 6 without one).
//
// Under a morph scope, an auto-tagged piece can take off in a flight: while airborne it leaves the
// surface, and a blob of the flying surface stays joined to the pieces it was joined to at take-off while
// it is near them; when it lands, surface and content bounce back.
class MorphSkin : public QWidget {
    Q_OBJECT
public:
    struct Limits {
        qint64 sampleBudget = 200000; // grid points × masses per traced cluster
    };

    explicit MorphSkin(QWidget* parent = nullptr);
    MorphSkin(QWidget* parent, Limits limits);
    ~MorphSkin() override;

    // A list equal in geometry and tints changes nothing; a tint alone repaints; any other change also
    // lays the children out again and follows the new channels.
    void setPieces(QList<MorphPiece> pieces);
    const QList<MorphPiece>& pieces() const { return _pieces; }
    // Stored; links join nothing yet.
    void setLinks(QList<MorphLink> links) { _links = std::move(links); }
    const QList<MorphLink>& links() const { return _links; }
    // Masses traced with the pieces, after them.
    void setExtraMasses(QList<MorphMass> masses);
    // The sampling cell; none takes the theme style's.
    void setCell(std::optional<double> cell);
    void setColor(const QColor& color);
    void setStroke(const MorphStroke& stroke);
    // Above 0 the surface casts a shadow in the morph theme's shadow colour.
    void setElevation(double elevation);
    QColor shadowColor() const;

    // The widget laid out for piece `index`: its tag when the piece is auto-tagged, else its child.
    QWidget* slotAt(qsizetype index) const;
    // The child (or the widget inside it) under `position`, looking through each piece's content transform,
    // the last piece first. Qt itself routes pointer input by geometry, which follows the offset but not
    // the scale.
    QWidget* hitTestChildren(QPointF position) const;
    // From piece `index`'s child coordinates to the skin's, as the child is drawn.
    QTransform childTransform(qsizetype index) const;

    // The painted surface; none before the first paint.
    const MorphSkinSurface* surface() const { return _surface ? &*_surface : nullptr; }
    // Where flying surfaces were joined to the pieces at the last paint.
    const QList<QRectF>& blobRects() const { return _blobRects; }
    // The flights the skin watches until they are done.
    qsizetype watchedFlights() const { return _held.size(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    MorphSkinSurface::Settings settings() const;
    MorphScope* currentScope();
    void attachScope(MorphScope* scope);
    MorphFlight* flightFor(const MorphPiece& piece) const;
    QList<ResolvedPiece> resolvePieces() const;
    QList<MorphMass> flightBlobs(const QList<ResolvedPiece>& resolved, double k);
    QSet<QString> launchFellowship(const MorphFlight& flight, double k) const;
    // Takes the new pieces' children and deletes those whose piece left; whether any came or went.
    bool adoptChildren(const QList<MorphPiece>& previous);
    void syncTags();
    void placeChildren();
    void syncChannelSubscriptions();
    void syncFlightSubscriptions();
    void onFlightDone(MorphFlight* flight);
    // A scaled child takes no pointer input of its own; the skin routes it (see hitTestChildren).
    void setRouted(QWidget* slot, bool routed);
    // Sends `event` on to `target`, at the point under `position` in its coordinates; whether it took it.
    bool forward(QMouseEvent* event, QWidget* target, QPointF position);
    // Pointer events that reach the skin itself: over a scaled piece or over none.
    void route(QMouseEvent* event);

    QList<MorphPiece> _pieces;
    QList<MorphLink> _links;
    QList<MorphMass> _extraMasses;
    std::optional<double> _cell;
    QColor _color;
    MorphStroke _stroke;
    double _elevation = 0;
    Limits _limits;
    // Made at the first paint, when the theme's minimum cell can be read; fixed from then on.
    std::optional<MorphSkinSurface> _surface;
    QHash<const MorphPieceChannel*, QMetaObject::Connection> _channels;
    // The tag around each auto-tagged piece's child.
    QHash<QWidget*, QPointer<MorphTag>> _tags;
    QPointer<MorphScope> _scope;
    QMetaObject::Connection _launches;
    // Flights seen live, held until their `done`; the ones live now get a tick connection.
    QHash<MorphFlight*, std::shared_ptr<MorphFlight>> _held;
    QHash<MorphFlight*, QMetaObject::Connection> _ticks;
    QHash<MorphFlight*, QSet<QString>> _fellowships;
    QList<QRectF> _blobRects;
    // Slots the skin made transparent to the pointer because they are scaled.
    QSet<QWidget*> _routed;
    // Where the press routed through the skin went; its moves and release follow it.
    QPointer<QWidget> _pressTarget;
    // Set while a routed event travels up from its target: it reached the skin, nobody took it.
    bool _forwarding = false;
    bool _unclaimed = false;
    ScopeLink<ThemeScopeBase> _theme;
    ScopeLink<MorphScope> _scopeLink;
};

} // namespace qb
