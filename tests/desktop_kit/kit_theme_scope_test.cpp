#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/text_field_controller.h"
#include "kit_host.h"
#include "toolkit/color_math.h"

#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class EventCount : public QObject {
public:
    EventCount(QObject* watched, QEvent::Type type) : _type(type) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == _type;
        return false;
    }

private:
    QEvent::Type _type;
};

TEST(KitThemeScope, AThemeChangeFadesOver200MsAndSettlesTheStockWidgetsOnce)
{
    KitHost host(Brightness::light);
    auto* button = host.place(new KitButton(KitButton::Variant::primary, QStringLiteral("Go")));
    TextFieldController controller;
    auto* field = host.place(new KitTextField(&controller), QPoint(20, 100), QSize(300, 60));
    const auto light = host.scope().theme();
    const auto dark = KitHost::kitTheme(Brightness::dark);
    EventCount palettes(field->editor(), QEvent::PaletteChange);
    int frames = 0;
    QObject::connect(&host.scope(), &KitThemeScope::themeChanged, [&] { ++frames; });

    host.scope().setTheme(dark);
    host.time().advance(100ms);
    const QColor mid = lerpColor(light->colors.primary, dark->colors.primary, 0.5);
    EXPECT_TRUE(colorsNear(host.probe(button, QPoint(4, button->height() / 2)), mid, 2));
    EXPECT_GE(frames, 5);
    EXPECT_EQ(palettes.count, 0);

    host.time().advance(120ms);
    EXPECT_EQ(host.scope().theme(), dark);
    EXPECT_EQ(palettes.count, 1);
    EXPECT_EQ(field->editor()->palette().color(QPalette::Text), dark->colors.foreground);
    EXPECT_EQ(host.probe(button, QPoint(4, button->height() / 2)).rgb(), dark->colors.primary.rgb());
    const int settled = frames;
    host.time().advance(100ms);
    EXPECT_EQ(frames, settled);
}

TEST(KitTheme, BlendsColoursStylesAndDecorations)
{
    const auto light = KitHost::kitTheme(Brightness::light);
    const auto dark = KitHost::kitTheme(Brightness::dark);
    EXPECT_EQ(KitTheme::lerp(*light, *dark, 0), *light);
    EXPECT_EQ(KitTheme::lerp(*light, *dark, 1), *dark);
    const KitTheme mid = KitTheme::lerp(*light, *dark, 0.5);
    EXPECT_EQ(mid.colors.background, lerpColor(light->colors.background, dark->colors.background, 0.5));
    EXPECT_EQ(mid.typography.sans.md.color,
              lerpColor(*light->typography.sans.md.color, *dark->typography.sans.md.color, 0.5));
    EXPECT_EQ(mid.tileStyle.hoveredFill, lerpColor(light->tileStyle.hoveredFill, dark->tileStyle.hoveredFill, 0.5));
    EXPECT_EQ(mid.debugLabel, dark->debugLabel);

    // A shadow only one side has fades in.
    KitDecoration plain = light->tileStyle.decoration;
    KitDecoration shadowed = plain;
    shadowed.shadows = {KitShadow{QColor(0, 0, 0, 100), QPointF(0, 4), 8}};
    const KitDecoration half = KitDecoration::lerp(plain, shadowed, 0.5);
    ASSERT_EQ(half.shadows.size(), 1);
    EXPECT_NEAR(half.shadows[0].color.alpha(), 50, 1);
}

TEST(KitDecoration, PaintsItsShadowOutsideItsShapeAndAFloatingSurfaceNone)
{
    const auto theme = KitHost::kitTheme(Brightness::light);
    const auto paint = [](const KitDecoration& decoration) {
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        decoration.paint(painter, QRectF(30, 30, 60, 60));
        return image;
    };
    KitDecoration shadowed{Qt::white,
                           RoundedBorder{RoundedBorder::Kind::roundedSuperellipse, 8, {}},
                           {KitShadow{QColor(255, 0, 0, 255), QPointF(0, 6), 6}}};
    const QImage withShadow = paint(shadowed);
    // Below the shape, where the offset shadow falls: red over white.
    const QColor below = withShadow.pixelColor(60, 93);
    EXPECT_GT(below.red(), 250);
    EXPECT_LT(below.green(), 200);
    // Above it the shadow is offset away; the shape itself stays its fill.
    EXPECT_EQ(withShadow.pixelColor(60, 60), QColor(Qt::white));

    // The popover's and tooltip's floating surface casts no shadow.
    KitDecoration floating = theme->popoverStyle.decoration;
    EXPECT_TRUE(floating.shadows.isEmpty());
    const QImage flat = paint(floating);
    EXPECT_EQ(flat.pixelColor(60, 100), QColor(Qt::white));
    EXPECT_EQ(flat.pixelColor(60, 26), QColor(Qt::white));
}

} // namespace
} // namespace qb
