#pragma once

#include "morph/liquid_field/morph_mass.h"
#include "morph/skin/morph_skin_pane.h"
#include "morph/skin/morph_skin_surface.h"
#include "morph/theme/morph_stroke.h"
#include "toolkit/scope.h"
#include "toolkit/theme_scope_base.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <optional>

namespace qb {

// A small set of rounded pieces drawn as one liquid surface under their content: pieces that come within
// the blend radius flow into each other. Each piece's content is a child widget laid out at the piece's
// rect; its channel moves the child (geometry) and scales it (a ContentEffect about its centre) while the
// surface follows, all without a relayout. The field's settings come from the morph theme above the
// skin (k 24 and cell 6 without one).
class MorphSkin : public QWidget {
    Q_OBJECT
public:
    struct Limits {
        qint64 sampleBudget = 200000; // grid points × masses per traced cluster
    };

    explicit MorphSkin(QWidget* parent = nullptr);
    MorphSkin(QWidget* parent, Limits limits);

    // A list equal in geometry and tints changes nothing; a tint alone repaints; any other change also
    // lays the children out again and follows the new channels.
    void setPieces(QList<MorphPiece> pieces);
    const QList<MorphPiece>& pieces() const { return _pieces; }
    // Masses traced with the pieces, after them.
    void setExtraMasses(QList<MorphMass> masses);
    // The sampling cell; none takes the theme style's.
    void setCell(std::optional<double> cell);
    void setColor(const QColor& color);
    void setStroke(const MorphStroke& stroke);

    // The child (or the widget inside it) under `position`, looking through each piece's content transform,
    // the last piece first. Qt itself routes pointer input by geometry, which follows the offset but not
    // the scale.
    QWidget* hitTestChildren(QPointF position) const;
    // From piece `index`'s child coordinates to the skin's, as the child is drawn.
    QTransform childTransform(qsizetype index) const;

    // The painted surface; none before the first paint.
    const MorphSkinSurface* surface() const { return _surface ? &*_surface : nullptr; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MorphSkinSurface::Settings settings() const;
    QList<ResolvedPiece> resolvePieces() const;
    // Takes the new pieces' children and deletes those whose piece left; whether any came or went.
    bool adoptChildren(const QList<MorphPiece>& previous);
    void placeChildren();
    void syncChannelSubscriptions();

    QList<MorphPiece> _pieces;
    QList<MorphMass> _extraMasses;
    std::optional<double> _cell;
    QColor _color;
    MorphStroke _stroke;
    Limits _limits;
    // Made at the first paint, when the theme's minimum cell can be read; fixed from then on.
    std::optional<MorphSkinSurface> _surface;
    QHash<const MorphPieceChannel*, QMetaObject::Connection> _channels;
    ScopeLink<ThemeScopeBase> _theme;
};

} // namespace qb
