#include "toolkit/content_effect.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace qb {
namespace {

// How a frame reaches pixels: on screen through the window's backing store, or through grab, or
// QWidget::render into a device or into an active painter, at a device pixel ratio.
enum class Route { Screen, Grab, Device, Painter };

struct RouteCase {
    const char* name;
    Route route;
    qreal dpr;
};

void PrintTo(const RouteCase& route, std::ostream* out)
{
    *out << route.name;
}

const RouteCase routes[] = {
    {"Screen", Route::Screen, 1},   {"Grab", Route::Grab, 1},         {"Device1x", Route::Device, 1},
    {"Device2x", Route::Device, 2}, {"Painter1x", Route::Painter, 1}, {"Painter2x", Route::Painter, 2},
};

// The frame of `window` in its logical pixels.
QImage frame(QWidget& window, const RouteCase& route)
{
    QImage image;
    switch (route.route) {
    case Route::Screen:
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        image = *dynamic_cast<QImage*>(window.backingStore()->paintDevice());
        break;
    case Route::Grab:
        image = window.grab().toImage();
        break;
    case Route::Device:
    case Route::Painter:
        image = QImage(window.size() * route.dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(route.dpr);
        image.fill(Qt::transparent);
        if (route.route == Route::Device) {
            window.render(&image);
        } else {
            QPainter painter(&image);
            window.render(&painter);
        }
        break;
    }
    return image.scaled(window.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The box of the pixels that are not the window's white.
QRect contentBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

void paintSolid(QWidget* widget, const QColor& color)
{
    QPalette palette;
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

struct StateCase {
    const char* name;
    // Painted once first, as a finished animation would have been.
    std::function<void(ContentEffect&)> before;
    std::function<void(ContentEffect&, QWidget& child)> now;
    QRect content; // where the child's red lands, in the window
    int alpha;     // of the red over the white
};

void PrintTo(const StateCase& state, std::ostream* out)
{
    *out << state.name;
}

std::string boxText(QRect box)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toStdString();
}

const QRect childRect(30, 10, 20, 20);

void halve(ContentEffect& effect)
{
    effect.setScale(0.5, 0.5, QPointF(0, 0));
}

const StateCase states[] = {
    {"NeverScaled", nullptr, [](ContentEffect&, QWidget&) {}, childRect, 255},
    {"Scaled", nullptr, [](ContentEffect& e, QWidget&) { halve(e); }, QRect(30, 10, 10, 10), 255},
    {"ScaledThenIdentity", halve, [](ContentEffect& e, QWidget&) { e.setScale(1, 1, QPointF(0, 0)); }, childRect, 255},
    // The child repaints, so Qt's copy of the scaled frame is gone and the content is drawn live.
    {"ScaledThenIdentityAndRepainted", halve,
     [](ContentEffect& e, QWidget& child) {
         e.setScale(1, 1, QPointF(0, 0));
         child.update();
     },
     childRect, 255},
    {"Faded", nullptr, [](ContentEffect& e, QWidget&) { e.setOpacity(0.5); }, childRect, 128},
    {"FadedThenOpaque", [](ContentEffect& e) { e.setOpacity(0.5); },
     [](ContentEffect& e, QWidget& child) {
         e.setOpacity(1);
         child.update();
     },
     childRect, 255},
};

class ContentEffectRoutes : public ::testing::TestWithParam<std::tuple<StateCase, RouteCase>> {
protected:
    void SetUp() override
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(0, 0, 100, 40);
        paintSolid(&window, Qt::white);
        child->setGeometry(childRect);
        paintSolid(child, Qt::red);
        child->setGraphicsEffect(effect);
        window.show(); // so that the child's update drops Qt's copy of its last frame
    }

    QWidget window;
    QWidget* child = new QWidget(&window);
    ContentEffect* effect = new ContentEffect;
};

TEST_P(ContentEffectRoutes, EveryRouteDrawsTheContentWhereItsTransformPutsIt)
{
    const auto& [state, route] = GetParam();
    if (state.before) {
        state.before(*effect);
        frame(window, route);
    }
    state.now(*effect, *child);
    const QImage image = frame(window, route);
    const QRect box = contentBox(image);
    EXPECT_EQ(box, state.content) << "drawn at " << boxText(box);
    const QColor centre = image.pixelColor(state.content.center());
    EXPECT_EQ(centre.red(), 255);
    EXPECT_NEAR(centre.green(), 255 - state.alpha, 2);
}

INSTANTIATE_TEST_SUITE_P(States, ContentEffectRoutes,
                         ::testing::Combine(::testing::ValuesIn(states), ::testing::ValuesIn(routes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Red without filling its background: not opaque, so the window still paints beneath its unscaled rect.
class RedPatch : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// Pieces inside pieces: the inner one at rest, the outer one at rest or scaled (then the inner one is
// drawn into the outer effect's offscreen copy, through QWidget::render, on every route).
class NestedContentEffects : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(0, 0, 100, 40);
        paintSolid(&window, Qt::white);
        outer->setGeometry(30, 10, 40, 20);
        outer->setGraphicsEffect(outerEffect);
        inner->setGeometry(5, 5, 10, 10);
        window.show();
    }

    // The frame with the inner piece's effect at rest, and the frame without it.
    std::pair<QImage, QImage> withAndWithout()
    {
        inner->setGraphicsEffect(new ContentEffect);
        const QImage with = frame(window, GetParam()).copy();
        inner->setGraphicsEffect(nullptr);
        return {with, frame(window, GetParam()).copy()};
    }

    QWidget window;
    QWidget* outer = new QWidget(&window);
    QWidget* inner = new RedPatch(outer);
    ContentEffect* outerEffect = new ContentEffect;
};

TEST_P(NestedContentEffects, APieceAtRestDrawsAsIfItHadNoEffect)
{
    const auto [atRest, plainAtRest] = withAndWithout();
    EXPECT_EQ(contentBox(plainAtRest), QRect(35, 15, 10, 10));
    EXPECT_EQ(atRest, plainAtRest) << "drawn at " << boxText(contentBox(atRest));

    outerEffect->setScale(2, 2, QPointF(0, 0));
    const auto [scaled, plainScaled] = withAndWithout();
    EXPECT_TRUE(contentBox(plainScaled).contains(QRect(40, 20, 20, 20)));
    EXPECT_EQ(scaled, plainScaled) << "drawn at " << boxText(contentBox(scaled));
}

INSTANTIATE_TEST_SUITE_P(Routes, NestedContentEffects, ::testing::ValuesIn(routes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qb
