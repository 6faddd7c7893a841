#pragma once

#include <QRectF>
#include <QRgb>
#include <array>
#include <optional>
#include <span>

namespace qb {

// The marbling of the vibe scale's inks: the five seams between the six ink bands are vertical polylines
// of 16 rows that the pill drags along, that wobble and widen into soft blends while the scale is
// touched, and that relax back to their rest at (s + 1) × W / 6. Every buffer a frame uses lives in the
// object (or, for the colours and indices, once for all), so a frame allocates nothing.
class Suminagashi {
public:
    static constexpr int seams = 5;
    static constexpr int rows = 16;
    static constexpr int perRow = 4 * seams + 2;
    static constexpr int vertexCount = rows * perRow;
    static constexpr int indexCount = (rows - 1) * (perRow / 2) * 6;
    static constexpr double subStep = 1.0 / 120;

    // A triangle list over the object's vertex buffer, valid until the next mesh(). Vertices are (x, y)
    // pairs; every seam strip shades linearly from the ink on its left to the ink on its right.
    struct Mesh {
        std::span<const float> vertices;
        std::span<const QRgb> colors;
        std::span<const quint16> indices;
    };

    Suminagashi();

    // The pill of this paint; a new width puts everything back at rest.
    void place(const QRectF& pill, double width);
    // The pill's centre x at clock time t (seconds): measures its velocity.
    void carried(double x, double t);
    void setHeld(bool held) { _held = held; }
    void stir();
    void clear();
    void tick(double dt);
    Mesh mesh(double width, double cy, double height);

    double seamAt(int seam, int row) const { return _seams[seam * rows + row]; }
    double agitation() const { return _agitation; }
    double velocity() const { return _velocity; }
    bool held() const { return _held; }
    bool settled() const { return _settled; }

private:
    void _advance(double dt, double heightRate);
    void _wake();
    double slot() const { return _width / 6; }

    std::array<double, seams * rows> _seams{};
    std::array<double, rows> _row{};
    std::optional<QRectF> _pill;
    double _width = 0;
    std::optional<double> _lastHeight;
    struct Sample {
        double t;
        double x;
    };
    std::optional<Sample> _lastSample;
    double _velocity = 0;
    int _staleTicks = 0;
    double _agitation = 0;
    bool _held = false;
    bool _settled = true;
    double _phase = 0;
    double _shownAgitation = 0;
    std::array<float, vertexCount * 2> _vertices{};
    std::array<double, seams> _centres{};
    std::array<double, seams> _halves{};
};

} // namespace qb
