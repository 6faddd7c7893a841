#include "core/widgets/vibe/suminagashi.h"

#include "core/utils/smooth_step.h"
#include "core/widgets/vibe/vibe_inks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb {

namespace {

constexpr int kMarblingSeams = Suminagashi::seams;
constexpr int kMarblingRows = Suminagashi::rows;
constexpr int kMarblingPerRow = Suminagashi::perRow;

// Per row: each band's ink twice (its left and right vertex), then each seam's two neighbouring inks.
constexpr std::array<QRgb, Suminagashi::vertexCount> kMeshColors = [] {
    std::array<QRgb, Suminagashi::vertexCount> colors{};
    for (int row = 0; row < kMarblingRows; ++row) {
        int at = row * kMarblingPerRow;
        for (int band = 0; band < 6; ++band) {
            colors[at++] = vibeInks[band];
            colors[at++] = vibeInks[band];
        }
        for (int seam = 0; seam < kMarblingSeams; ++seam) {
            colors[at++] = vibeInks[seam];
            colors[at++] = vibeInks[seam + 1];
        }
    }
    return colors;
}();

// Two triangles per strip (a band or a seam) between every pair of neighbouring rows.
constexpr std::array<quint16, Suminagashi::indexCount> kMeshIndices = [] {
    std::array<quint16, Suminagashi::indexCount> indices{};
    int at = 0;
    for (int row = 0; row + 1 < kMarblingRows; ++row) {
        for (int strip = 0; strip < kMarblingPerRow / 2; ++strip) {
            const int b = 2 * strip + kMarblingPerRow * row;
            for (int index : {b, b + 1, b + kMarblingPerRow, b + 1, b + kMarblingPerRow + 1, b + kMarblingPerRow})
                indices[at++] = quint16(index);
        }
    }
    return indices;
}();

double sideOf(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

} // namespace

Suminagashi::Suminagashi()
{
    clear();
}

void Suminagashi::place(const QRectF& pill, double width)
{
    _pill = pill;
    if (width != _width) {
        _width = width;
        clear();
    }
}

void Suminagashi::stir()
{
    _agitation = std::max(_agitation, 1.0);
    _wake();
}

void Suminagashi::_wake()
{
    // The first tick after waking must not read the time asleep as a change of the pill's height.
    if (_settled)
        _lastHeight.reset();
    _settled = false;
}

void Suminagashi::carried(double x, double t)
{
    const std::optional<Sample> previous = _lastSample;
    _lastSample = Sample{t, x};
    if (!previous || t <= previous->t)
        return;
    _velocity = (x - previous->x) / (t - previous->t);
    // Five and a half slot widths per second stir fully.
    const double full = 5.5 * slot();
    _agitation = std::max(_agitation, full > 0 ? std::clamp(std::abs(_velocity) / full, 0.0, 1.0) : 1.0);
    _staleTicks = 0;
    _wake();
}

void Suminagashi::clear()
{
    for (int s = 0; s < kMarblingSeams; ++s)
        std::fill_n(_seams.begin() + s * kMarblingRows, kMarblingRows, (s + 1) * slot());
    _velocity = 0;
    _agitation = 0;
    _shownAgitation = 0;
    _lastHeight = _pill ? std::optional(_pill->height()) : std::nullopt;
    _held = false;
    _settled = true;
}

void Suminagashi::tick(double dt)
{
    if (_settled)
        return;
    if (!_pill || _width <= 0) {
        _settled = true;
        return;
    }
    if (_velocity != 0 && ++_staleTicks > 3)
        _velocity = 0; // the pill stopped reporting: it no longer drags the ink
    const double height = _pill->height();
    const double heightRate = _lastHeight ? (height - *_lastHeight) / dt : 0.0;
    _lastHeight = height;
    _phase += dt;
    while (dt > 0 && !_settled) {
        const double step = std::min(subStep, dt);
        _advance(step, heightRate);
        dt -= step;
    }
    _shownAgitation = _agitation;
}

void Suminagashi::_advance(double dt, double heightRate)
{
    _agitation *= std::exp(-3 * dt);
    if (_held)
        _agitation = std::max(_agitation, 0.35);
    if (_agitation < 1.0 / 512)
        _agitation = 0;
    const bool calm = _velocity == 0 && _agitation == 0 && !_held && heightRate == 0;
    const double pull = 1 - std::exp((calm ? -3 : -2) * dt);

    const double W = _width;
    const double S = slot();
    const double cx = _pill->center().x();
    const double hw = _pill->width() / 2;
    const double reach = 0.8 * _agitation * S / 2 + hw;
    const double inner = 0.65 * reach;

    for (int s = 0; s < kMarblingSeams; ++s) {
        double* seam = _seams.data() + s * kMarblingRows;
        const double rest = (s + 1) * S;
        for (int j = 0; j < kMarblingRows; ++j) {
            double x = seam[j];
            const double d = std::abs(x - cx);
            if (_velocity != 0 && d < reach) {
                const double r = (j - 7.5) / 7.5;
                const double rowFactor = 1 - 0.85 * (1 - r * r);
                const double weight = 1 - smoothStep((d - inner) / (0.35 * reach));
                x += _velocity * rowFactor * weight * dt;
            }
            if (heightRate != 0 && d > 0) {
                const double q = std::clamp((d - hw) / S, 0.0, 1.0);
                x -= sideOf(x - cx) * heightRate * 0.6 * (1 - smoothStep(q)) * dt;
            }
            // Only a vertex still inside one of the two inks its seam separates is pulled home.
            const int band = std::clamp(int(std::floor(x / S)), 0, 5);
            if (band == s || band == s + 1)
                x += (rest - x) * pull;
            _row[j] = x;
        }
        for (int j = 0; j < kMarblingRows; ++j) {
            const double laplacian = _row[std::max(j - 1, 0)] + _row[std::min(j + 1, kMarblingRows - 1)] - 2 * _row[j];
            seam[j] = std::clamp(_row[j] + 40 * dt * laplacian, 0.0, W);
        }
    }
    // Seams never cross: a seam pushed left shoves its left neighbours along.
    for (int j = 0; j < kMarblingRows; ++j) {
        for (int n = kMarblingSeams - 1; n >= 1; --n) {
            if (_seams[n * kMarblingRows + j] < _seams[(n - 1) * kMarblingRows + j])
                _seams[(n - 1) * kMarblingRows + j] = _seams[n * kMarblingRows + j];
        }
    }
    if (!calm)
        return;
    double farthest = 0;
    for (int s = 0; s < kMarblingSeams; ++s) {
        for (int j = 0; j < kMarblingRows; ++j)
            farthest = std::max(farthest, std::abs(_seams[s * kMarblingRows + j] - (s + 1) * S));
    }
    if (farthest < 0.25)
        clear();
}

Suminagashi::Mesh Suminagashi::mesh(double width, double cy, double height)
{
    const double sin1 = std::sin(1.2 * std::numbers::pi * _phase);
    const double sin2 = std::sin(0.7 * std::numbers::pi * _phase);
    const double cx = _pill ? _pill->center().x() : 0.0;
    const double hw = _pill ? _pill->width() / 2 : 0.0;
    float* out = _vertices.data();
    for (int i = 0; i < kMarblingRows; ++i) {
        const float y = float(cy - height / 2 + i / 15.0 * height);
        const double r = (i - 7.5) / 7.5;
        const double wobble = (1 - r * r - 0.5) * sin1 + 0.5 * sin2 * (i / 15.0 - 0.5);
        for (int k = 0; k < kMarblingSeams; ++k) {
            const double x = _seams[k * kMarblingRows + i];
            const double proximity =
                _pill && hw > 0 ? 1 - smoothStep((std::abs(x - cx) - 0.65 * hw) / (0.35 * hw)) : 0.0;
            const double a = _shownAgitation * proximity;
            _centres[k] = a == 0 ? x : std::clamp(x + 8 * a * wobble, 0.0, width);
            _halves[k] = a == 0 ? 0.0 : 3 * a;
        }
        // Neighbouring seams share the room between their centres.
        for (int k = 0; k < kMarblingSeams; ++k) {
            const double left = k == 0 ? 0.0 : _centres[k - 1];
            const double right = k == kMarblingSeams - 1 ? width : _centres[k + 1];
            const double room = std::min(_centres[k] - left, right - _centres[k]) / 2;
            _halves[k] = std::clamp(std::min(_halves[k], room), 0.0, _halves[k]);
        }
        for (int band = 0; band < 6; ++band) {
            const double left = band == 0 ? 0.0 : _centres[band - 1] + _halves[band - 1];
            const double right = band == 5 ? width : std::max(_centres[band] - _halves[band], left);
            *out++ = float(left);
            *out++ = y;
            *out++ = float(right);
            *out++ = y;
        }
        for (int k = 0; k < kMarblingSeams; ++k) {
            *out++ = float(_centres[k] - _halves[k]);
            *out++ = y;
            *out++ = float(_centres[k] + _halves[k]);
            *out++ = y;
        }
    }
    return Mesh{_vertices, kMeshColors, kMeshIndices};
}

} // namespace qb
