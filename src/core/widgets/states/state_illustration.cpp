#include "core/widgets/states/state_illustration.h"

#include "core/app/theme/theme_scope.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "toolkit/angles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <initializer_list>

namespace qb {

namespace {

constexpr double kPen = 2.6;

// The drawing helpers on the 160 × 120 grid, angles in radians clockwise.
class Drawing {
public:
    Drawing(QPainter& painter, const StateIllustration::Colors& colors) : _p(painter), _c(colors) {}

    void stroke(const QPainterPath& path, const QColor& color)
    {
        _p.setBrush(Qt::NoBrush);
        _p.setPen(QPen(color, kPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        _p.drawPath(path);
    }
    void fill(const QPainterPath& path, const QColor& color) { _p.fillPath(path, color); }
    void line(QPointF a, QPointF b, const QColor& color) { stroke(polyline({a, b}), color); }

    static QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
    {
        QPainterPath path;
        path.moveTo(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            path.lineTo(*it);
        if (closed)
            path.closeSubpath();
        return path;
    }
    static QPainterPath circle(QPointF centre, double r)
    {
        QPainterPath path;
        path.addEllipse(centre, r, r);
        return path;
    }

    void rotated(double angle, QPointF about, const std::function<void()>& draw)
    {
        _p.save();
        _p.translate(about);
        _p.rotate(-toQtDegrees(angle)); // QPainter turns clockwise on screen, as the drawings do
        _p.translate(-about);
        draw();
        _p.restore();
    }

    // A record: the disc, a groove, a glint, the label and the hole.
    void disc(QPointF centre, double r)
    {
        fill(circle(centre, r), _c.ink);
        stroke(circle(centre, 0.7 * r), _c.paper);
        const QRectF glint(centre - QPointF(0.84 * r, 0.84 * r), QSizeF(1.68 * r, 1.68 * r));
        QPainterPath arc;
        arc.arcMoveTo(glint, toQtDegrees(-1.9));
        arc.arcTo(glint, toQtDegrees(-1.9), toQtDegrees(0.85));
        stroke(arc, _c.paper);
        fill(circle(centre, 0.27 * r), _c.accent);
        fill(circle(centre, 0.075 * r), _c.paper);
    }
    void envelope(double x, double y)
    {
        QPainterPath body = polyline({{x, y + 12}, {x + 68, y + 12}, {x + 66, y + 55}});
        body.quadTo(x + 34, y + 59, x + 2, y + 55);
        body.closeSubpath();
        fill(body, _c.paper);
        stroke(body, _c.ink);
        stroke(polyline({{x + 2, y + 14}, {x + 34, y + 35}, {x + 66, y + 14}}), _c.ink);
        line({x + 3, y + 53}, {x + 25, y + 31}, _c.ink);
        line({x + 65, y + 53}, {x + 43, y + 31}, _c.ink);
    }
    void note(double x, double y)
    {
        stroke(polyline({{x, y + 16}, {x, y}, {x + 10, y - 3}, {x + 10, y + 12}}), _c.ink);
        for (QPointF centre : {QPointF(x - 3, y + 16), QPointF(x + 7, y + 12)}) {
            QPainterPath oval;
            oval.addEllipse(centre, 3, 4);
            fill(oval, _c.ink);
        }
    }

    void mail()
    {
        rotated(-0.09, {80, 63}, [this] {
            stroke(polyline({{42, 65}, {78, 28}, {112, 65}}), _c.muted);
            disc({80, 53}, 29);
            envelope(44, 48);
        });
        line({22, 52}, {30, 55}, _c.muted);
        line({29, 35}, {35, 41}, _c.muted);
        note(126, 28);
    }
    void library()
    {
        _p.save();
        _p.translate(40, 75);
        _p.rotate(-toQtDegrees(-0.15));
        _p.fillRect(QRectF(QPointF(-3, -45), QPointF(12, 16)), _c.muted);
        _p.restore();
        stroke(polyline({{55, 88}, {55, 28}, {66, 28}, {66, 88}}), _c.ink);
        disc({97, 60}, 32);
        QPainterPath shelf;
        shelf.moveTo(23, 96);
        shelf.quadTo(82, 100, 139, 96);
        stroke(shelf, _c.ink);
        line({32, 102}, {32, 108}, _c.muted);
        line({129, 102}, {129, 108}, _c.muted);
    }
    void conversation()
    {
        rotated(0.12, {82, 52}, [this] { envelope(65, 13); });
        rotated(-0.12, {60, 75}, [this] { envelope(25, 46); });
        fill(circle({78, 78}, 9), _c.accent);
        stroke(polyline({{75, 78}, {78, 81}, {82, 75}}), _c.paper);
        note(33, 18);
    }
    void saved()
    {
        rotated(-0.08, {80, 62}, [this] {
            disc({89, 52}, 32);
            const QPainterPath sleeve = polyline({{39, 35}, {91, 38}, {94, 101}, {37, 97}}, true);
            fill(sleeve, _c.paper);
            stroke(sleeve, _c.ink);
            fill(polyline({{50, 37}, {63, 37}, {64, 62}, {57, 57}, {50, 62}}, true), _c.accent);
            line({49, 79}, {77, 81}, _c.muted);
            line({49, 86}, {67, 87}, _c.muted);
        });
    }
    void settings()
    {
        rotated(-0.06, {80, 60}, [this] {
            QPainterPath sheet = polyline({{46, 20}, {98, 20}, {115, 37}, {115, 102}});
            sheet.quadTo(80, 105, 46, 102);
            sheet.closeSubpath();
            fill(sheet, _c.paper);
            stroke(sheet, _c.ink);
            stroke(polyline({{98, 20}, {98, 37}, {115, 37}}), _c.ink);
            const std::pair<double, double> sliders[] = {{49, 73}, {68, 91}, {87, 78}};
            for (const auto& [y, knob] : sliders) {
                line({59, y}, {102, y}, _c.muted);
                fill(circle({knob, y}, 5), _c.paper);
                stroke(circle({knob, y}, 5), _c.ink);
            }
        });
    }

private:
    QPainter& _p;
    const StateIllustration::Colors& _c;
};

} // namespace

StateIllustration::Colors StateIllustration::Colors::of(const ColorScheme& scheme)
{
    return {scheme.onSurface, scheme.outlineVariant, scheme.surface, scheme.primary};
}

StateIllustration::StateIllustration(StateIllustrationKind kind, QWidget* parent)
    : QWidget(parent), _kind(kind), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(this);
}

void StateIllustration::setKind(StateIllustrationKind kind)
{
    _kind = kind;
    update();
}

void StateIllustration::paint(QPainter& painter, QSizeF size, StateIllustrationKind kind, const Colors& colors)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / gridSize.width(), size.height() / gridSize.height());
    Drawing drawing(painter, colors);
    switch (kind) {
    case StateIllustrationKind::mail:
        drawing.mail();
        break;
    case StateIllustrationKind::library:
        drawing.library();
        break;
    case StateIllustrationKind::conversation:
        drawing.conversation();
        break;
    case StateIllustrationKind::saved:
        drawing.saved();
        break;
    case StateIllustrationKind::settings:
        drawing.settings();
        break;
    }
    painter.restore();
}

QPixmap StateIllustration::pixmap(QSize size, qreal devicePixelRatio, StateIllustrationKind kind, const Colors& colors)
{
    const auto n = [](auto value) { return QString::number(value); };
    const QString key =
        QStringLiteral("qb.illustration/%1/%2x%3/%4/%5/%6/%7/%8")
            .arg(n(int(kind)), n(size.width()), n(size.height()), n(colors.ink.rgba()), n(colors.muted.rgba()),
                 n(colors.paper.rgba()), n(colors.accent.rgba()), n(devicePixelRatio));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap drawn(size * devicePixelRatio);
    drawn.setDevicePixelRatio(devicePixelRatio);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        paint(painter, size, kind, colors);
    }
    QPixmapCache::insert(key, drawn);
    return drawn;
}

void StateIllustration::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme || size().isEmpty())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap(size(), devicePixelRatioF(), _kind, Colors::of(theme->theme()->colorScheme)));
}

} // namespace qb
