#include "morph/skin/morph_skin.h"

#include "morph/theme/morph_theme.h"
#include "toolkit/content_effect.h"

#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

// Without a morph theme.
constexpr double fallbackK = 24;
constexpr double fallbackCell = 6;
constexpr double fallbackMinCell = 2;

bool sameTints(const QList<MorphPiece>& a, const QList<MorphPiece>& b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].tint != b[i].tint)
            return false;
    }
    return true;
}

bool sameGeometry(const QList<MorphPiece>& a, const QList<MorphPiece>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i].geometryEquals(b[i]))
            return false;
    }
    return true;
}

} // namespace

MorphSkin::MorphSkin(QWidget* parent) : MorphSkin(parent, Limits{})
{
}

MorphSkin::MorphSkin(QWidget* parent, Limits limits)
    : QWidget(parent), _limits(limits),
      _theme(this, &ThemeScopeBase::themeChanged, [this](ThemeScopeBase&) { update(); })
{
}

void MorphSkin::setPieces(QList<MorphPiece> pieces)
{
    const bool geometryChanged = !sameGeometry(_pieces, pieces);
    const bool tintsChanged = geometryChanged || !sameTints(_pieces, pieces);
    const QList<MorphPiece> previous = std::exchange(_pieces, std::move(pieces));
    const bool childrenChanged = adoptChildren(previous);
    if (geometryChanged)
        syncChannelSubscriptions();
    if (geometryChanged || childrenChanged) {
        // Later pieces are drawn above earlier ones.
        for (const MorphPiece& piece : std::as_const(_pieces)) {
            if (piece.child)
                piece.child->raise();
        }
        placeChildren();
    }
    if (geometryChanged)
        updateGeometry();
    if (tintsChanged)
        update();
}

void MorphSkin::setExtraMasses(QList<MorphMass> masses)
{
    _extraMasses = std::move(masses);
    update();
}

void MorphSkin::setCell(std::optional<double> cell)
{
    if (cell == _cell)
        return;
    _cell = cell;
    update();
}

void MorphSkin::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    update();
}

void MorphSkin::setStroke(const MorphStroke& stroke)
{
    if (stroke == _stroke)
        return;
    _stroke = stroke;
    update();
}

MorphSkinSurface::Settings MorphSkin::settings() const
{
    const MorphTheme* theme = MorphTheme::maybeOf(this);
    const double styleCell = theme ? theme->skinStyle.cell : fallbackCell;
    return {theme ? theme->skinStyle.k : fallbackK, _cell.value_or(styleCell), _color, _stroke};
}

QList<ResolvedPiece> MorphSkin::resolvePieces() const
{
    QList<ResolvedPiece> resolved;
    resolved.reserve(_pieces.size());
    for (const MorphPiece& piece : _pieces)
        resolved.append({&piece, piece.effectiveRect(), true});
    return resolved;
}

void MorphSkin::paintEvent(QPaintEvent*)
{
    if (!_surface) {
        const MorphTheme* theme = MorphTheme::maybeOf(this);
        _surface.emplace(
            LiquidTracer::Limits{theme ? double(theme->skinStyle.minCell) : fallbackMinCell, _limits.sampleBudget});
    }
    QPainter painter(this);
    _surface->paint(painter, settings(), resolvePieces(), _extraMasses);
}

bool MorphSkin::adoptChildren(const QList<MorphPiece>& previous)
{
    bool changed = false;
    QSet<QWidget*> kept;
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        QWidget* child = piece.child;
        if (!child)
            continue;
        kept.insert(child);
        if (child->parentWidget() != this) {
            child->setParent(this);
            child->show();
            changed = true;
        }
    }
    for (const MorphPiece& piece : previous) {
        if (piece.child && !kept.contains(piece.child)) {
            piece.child->hide();
            piece.child->deleteLater();
            changed = true;
        }
    }
    return changed;
}

void MorphSkin::placeChildren()
{
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        QWidget* child = piece.child;
        if (!child)
            continue;
        // Laid out at the piece's size; the channel's offset moves it and its scale shows through the
        // child's effect, about the child's centre.
        const MorphPieceChannel& channel = *piece.channel;
        child->setGeometry(piece.rect.translated(channel.offset()).toRect());
        auto* effect = qobject_cast<ContentEffect*>(child->graphicsEffect());
        if (!effect && channel.scaleX() == 1 && channel.scaleY() == 1)
            continue;
        if (!effect) {
            effect = new ContentEffect;
            child->setGraphicsEffect(effect);
        }
        effect->setScale(channel.scaleX(), channel.scaleY(), QPointF(child->width() / 2.0, child->height() / 2.0));
    }
}

void MorphSkin::syncChannelSubscriptions()
{
    QSet<const MorphPieceChannel*> wanted;
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        const MorphPieceChannel* channel = piece.channel.get();
        wanted.insert(channel);
        if (!_channels.contains(channel)) {
            _channels.insert(channel, connect(channel, &MorphPieceChannel::changed, this, [this] {
                                 placeChildren();
                                 update();
                             }));
        }
    }
    for (auto it = _channels.begin(); it != _channels.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        disconnect(it.value());
        it = _channels.erase(it);
    }
}

QTransform MorphSkin::childTransform(qsizetype index) const
{
    const QWidget* child = _pieces.at(index).child;
    if (!child)
        return {};
    QTransform transform = QTransform::fromTranslate(child->x(), child->y());
    if (const auto* effect = qobject_cast<const ContentEffect*>(child->graphicsEffect()))
        transform = effect->transform() * transform;
    return transform;
}

QWidget* MorphSkin::hitTestChildren(QPointF position) const
{
    for (qsizetype i = _pieces.size() - 1; i >= 0; --i) {
        QWidget* child = _pieces[i].child;
        if (!child || !child->isVisibleTo(this) || child->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        bool invertible = false;
        const QTransform inverse = childTransform(i).inverted(&invertible);
        if (!invertible)
            continue;
        const QPointF local = inverse.map(position);
        if (!QRectF(QPointF(), child->size()).contains(local))
            continue;
        QWidget* inner = child->childAt(local.toPoint());
        return inner ? inner : child;
    }
    return nullptr;
}

QSize MorphSkin::sizeHint() const
{
    QRectF bounds;
    for (const MorphPiece& piece : _pieces)
        bounds |= piece.rect;
    return {int(std::ceil(std::max(0.0, bounds.right()))), int(std::ceil(std::max(0.0, bounds.bottom())))};
}

} // namespace qb
