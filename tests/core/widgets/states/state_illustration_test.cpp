#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/state_illustration.h"
#include "state_test_support.h"
#include "support/ui/test_host.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace qb {
namespace {

constexpr StateIllustrationKind kKinds[] = {StateIllustrationKind::mail, StateIllustrationKind::library,
                                            StateIllustrationKind::conversation, StateIllustrationKind::saved,
                                            StateIllustrationKind::settings};

QImage drawn(StateIllustrationKind kind, const StateIllustration::Colors& colors, QSize size = QSize(160, 120))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    StateIllustration::paint(painter, size, kind, colors);
    return image;
}

TEST(StateIllustrationTest, PaintsOnlyTheSchemesColoursInLightAndDark)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const ColorScheme scheme = brightness == Brightness::light ? ColorScheme::light() : ColorScheme::dark();
        const auto colors = StateIllustration::Colors::of(scheme);
        // A translucent role (the dark muted lines) only ever shows blended.
        QList<QRgb> roles;
        for (const QColor& role : {colors.ink, colors.muted, colors.paper, colors.accent}) {
            if (role.alpha() == 255)
                roles.append(role.rgb());
        }
        QSet<QRgb> usedByAll;
        for (StateIllustrationKind kind : kKinds) {
            const QImage image = drawn(kind, colors);
            // Solid pixels are the roles' own; only anti-aliased edges mix them.
            int solid = 0;
            int ofRoles = 0;
            QHash<QRgb, int> used;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.alpha() < 255)
                        continue;
                    ++solid;
                    if (roles.contains(pixel.rgb())) {
                        ++ofRoles;
                        ++used[pixel.rgb()];
                    }
                }
            }
            EXPECT_GT(solid, 1000) << int(kind);
            EXPECT_GT(ofRoles, solid * 0.8) << int(kind) << " brightness " << int(brightness);
            EXPECT_TRUE(used.contains(colors.ink.rgb())) << int(kind);
            for (auto it = used.cbegin(); it != used.cend(); ++it)
                usedByAll.insert(it.key());
        }
        EXPECT_EQ(usedByAll, QSet<QRgb>(roles.begin(), roles.end()));
    }
}

TEST(StateIllustrationTest, StretchesEachAxisSeparately)
{
    const auto colors = StateIllustration::Colors::of(ColorScheme::light());
    const QImage square = drawn(StateIllustrationKind::settings, colors);
    const QImage wide = drawn(StateIllustrationKind::settings, colors, QSize(320, 60));
    // Sampled at pixel centres: the wide drawing at (2x, y / 2) is the square one at (x, y).
    int same = 0;
    int probes = 0;
    for (int y = 1; y < 120; y += 4) {
        for (int x = 0; x < 160; x += 4) {
            const QColor a = square.pixelColor(x, y);
            const QColor b = wide.pixelColor(2 * x, y / 2);
            if (a.alpha() == 255 && b.alpha() == 255) {
                ++probes;
                same += a == b ? 1 : 0;
            }
        }
    }
    EXPECT_GT(probes, 50);
    EXPECT_GT(same, probes * 0.8);
}

TEST(StateIllustrationTest, WidgetFollowsTheThemeAndItsBox)
{
    TestHost host;
    auto* box = host.place(new QWidget);
    auto* illustration = new StateIllustration(StateIllustrationKind::mail, box);
    EXPECT_EQ(illustration->sizeHint(), QSize(160, 120));
    illustration->setGeometry(0, 0, 320, 60);
    illustration->show();
    const QImage light = rendered(illustration);
    EXPECT_EQ(light.size(), QSize(640, 120));
    const QColor ink = ColorScheme::light().onSurface;
    EXPECT_GT(countPixels(light, [&](QColor c) { return c.rgb() == ink.rgb() && c.alpha() == 255; }), 0);

    host.motion().setDisableAnimations(true);
    host.theme().setTheme(AppTheme::of(Brightness::dark, host.theme().theme()->visualDensity));
    const QImage dark = rendered(illustration);
    EXPECT_EQ(countPixels(dark, [&](QColor c) { return c.rgb() == ink.rgb() && c.alpha() == 255; }), 0);
    const QColor darkInk = ColorScheme::dark().onSurface;
    EXPECT_GT(countPixels(dark, [&](QColor c) { return c.rgb() == darkInk.rgb() && c.alpha() == 255; }), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace qb
