#include "desktop_kit/theme/kit_decoration.h"

#include "toolkit/color_math.h"
#include "toolkit/path_shadow.h"

#include <algorithm>

namespace qb {

KitShadow KitShadow::lerp(const KitShadow& a, const KitShadow& b, double t)
{
    return {lerpColor(a.color, b.color, t), a.offset + (b.offset - a.offset) * t,
            a.blurRadius + (b.blurRadius - a.blurRadius) * t};
}

KitDecoration KitDecoration::floating(const QColor& fill, const QColor& border)
{
    return {fill,
            RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, BorderSide{border, 1}},
            {KitShadow{QColor(0, 0, 0, 26), QPointF(0, 2), 8}}};
}

void KitDecoration::paint(QPainter& painter, const QRectF& rect) const
{
    if (!shadows.isEmpty()) {
        const QPainterPath outline = shape.path(rect);
        for (const KitShadow& shadow : shadows)
            paintPathShadow(painter, outline, shadow.color, shadow.offset, shadow.blurRadius);
    }
    shape.paint(painter, rect, fill);
}

KitDecoration KitDecoration::lerp(const KitDecoration& a, const KitDecoration& b, double t)
{
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    KitDecoration out{lerpColor(a.fill, b.fill, t), RoundedBorder::lerp(a.shape, b.shape, t), {}};
    const qsizetype count = std::max(a.shadows.size(), b.shadows.size());
    for (qsizetype i = 0; i < count; ++i) {
        const auto faded = [](const KitShadow& s) { return KitShadow{withAlpha(s.color, 0), s.offset, s.blurRadius}; };
        const KitShadow from = i < a.shadows.size() ? a.shadows[i] : faded(b.shadows[i]);
        const KitShadow to = i < b.shadows.size() ? b.shadows[i] : faded(a.shadows[i]);
        out.shadows.append(KitShadow::lerp(from, to, t));
    }
    return out;
}

} // namespace qb
