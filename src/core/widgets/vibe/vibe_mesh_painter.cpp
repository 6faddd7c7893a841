#include "core/widgets/vibe/vibe_mesh_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointF>
#include <array>

namespace qb {

namespace {

// Twice the signed area; zero for the slivers of seams at rest.
double doubleArea(const std::array<QPointF, 3>& p)
{
    return (p[1].x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y());
}

// The foot of the perpendicular from `point` onto the line through a and b.
QPointF footOn(QPointF a, QPointF b, QPointF point)
{
    const QPointF along = b - a;
    const double length = QPointF::dotProduct(along, along);
    if (length == 0)
        return a;
    return a + along * (QPointF::dotProduct(point - a, along) / length);
}

} // namespace

void VibeMeshPainter::paint(QPainter& painter, const Suminagashi::Mesh& mesh)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const auto vertex = [&](quint16 index) { return QPointF(mesh.vertices[index * 2], mesh.vertices[index * 2 + 1]); };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::array<quint16, 3> at{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const std::array<QPointF, 3> p{vertex(at[0]), vertex(at[1]), vertex(at[2])};
        if (doubleArea(p) == 0)
            continue;
        const std::array<QRgb, 3> c{mesh.colors[at[0]], mesh.colors[at[1]], mesh.colors[at[2]]};
        if (c[0] == c[1] && c[1] == c[2]) {
            painter.setBrush(QColor::fromRgba(c[0]));
        } else {
            // The gradient runs from the edge whose ends share a colour to the third vertex.
            const int odd = c[1] == c[2] ? 0 : (c[0] == c[2] ? 1 : 2);
            const QPointF a = p[(odd + 1) % 3];
            const QPointF b = p[(odd + 2) % 3];
            QLinearGradient gradient(footOn(a, b, p[odd]), p[odd]);
            gradient.setColorAt(0, QColor::fromRgba(c[(odd + 1) % 3]));
            gradient.setColorAt(1, QColor::fromRgba(c[odd]));
            painter.setBrush(gradient);
        }
        painter.drawConvexPolygon(p.data(), 3);
    }
    painter.restore();
}

} // namespace qb
