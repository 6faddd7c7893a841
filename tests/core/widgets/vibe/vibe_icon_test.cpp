/*
 * Checks how a vibe is shown as a small glyph and as a mark that sets the glyph beside its name in
 * capitals. Glyphs are painted into an image over a plain backdrop and probed pixel by pixel; ink
 * colours are compared with the background they are chosen for. The marks are put into real
 * layouts, which only take effect once events have been processed, to see whether the words fit.
 */
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/vibe/vibe_icon.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "core/widgets/vibe/vibe_painter.h"
#include "support/ui/test_host.h"
#include "toolkit/color_math.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

constexpr std::array<Vibe, 6> kVibes{Vibe::sadness, Vibe::peacefulness, Vibe::tenderness,
                                     Vibe::joy,     Vibe::power,        Vibe::tension};
// Opaque green differs from the black ink, so a pixel equal to it was either left unpainted or
// shows through a cut.
const QColor kBackdrop(0, 160, 0);

// `vibe` drawn in black at 4 px per grid unit over the backdrop, at device pixel ratio 2.
QImage drawn(Vibe vibe, QSize size = QSize(96, 96))
{
    // Twice the logical size in each direction, to match the device pixel ratio: 96 by 96 becomes
    // 192 by 192 real pixels.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(kBackdrop);
    QPainter painter(&image);
    VibePainter::paint(painter, size, vibe, Qt::black);
    return image;
}

QColor at(const QImage& image, QPointF grid)
{
    // The 24-unit grid is 4 px per unit on the default 96 px image, doubled by the pixel ratio:
    // grid (9, 15) is pixel (72, 120). Images of another size need another factor.
    return image.pixelColor((grid * 4 * 2).toPoint());
}

TEST(VibeIcon, InksAreReadableOnLightAndDarkAndDistinct)
{
    for (const QColor& background : {QColor(Qt::white), QColor(0xFBF8FF), QColor(0x121212), QColor(Qt::black)}) {
        // Started anew for each background, as inks only have to differ from others on the same
        // one.
        QList<QRgb> seen;
        for (Vibe vibe : kVibes) {
            VibeIcon icon(vibe, 24, background);
            const QColor ink = icon.glyphColor();
            EXPECT_GE(contrastRatio(ink, background), 3.5) << int(vibe) << ' ' << background.name().toStdString();
            EXPECT_FALSE(seen.contains(ink.rgb())) << int(vibe);
            seen.append(ink.rgb());
        }
    }
    VibeIcon light(Vibe::joy, 24, QColor(Qt::white));
    VibeIcon dark(Vibe::joy, 24, QColor(0x121212));
    // The same vibe takes another ink on a dark background than on a light one.
    EXPECT_NE(light.glyphColor(), dark.glyphColor());
}

TEST(VibeIcon, CutsShowTheBackgroundAndEraseNothingOutsideTheGlyph)
{
    struct Probe {
        Vibe vibe;
        QPointF cut;   // on the cut line, inside the figure
        QPointF solid; // inside the figure, away from the cut
    };
    for (const Probe& p : {Probe{Vibe::tenderness, {9, 15}, {3.8, 10}}, Probe{Vibe::power, {10, 12.6}, {16, 5}}}) {
        const QImage image = drawn(p.vibe);
        // Must be the exact backdrop: a cut made by erasing would leave transparent pixels here
        // instead.
        EXPECT_EQ(at(image, p.cut), kBackdrop) << int(p.vibe);
        EXPECT_EQ(at(image, p.solid), QColor(Qt::black)) << int(p.vibe);
        for (QPointF outside : {QPointF(0.5, 0.5), QPointF(23.5, 0.5), QPointF(12, 23.5), QPointF(23.5, 23.5)})
            EXPECT_EQ(at(image, outside), kBackdrop) << int(p.vibe);
    }
}

TEST(VibeIcon, ANonSquareBoxStretchesTheGlyph)
{
    // Smallest rectangle around all pixels that differ from the backdrop, soft edges included, in
    // real pixels. It stays empty if nothing was drawn.
    const auto inkBounds = [](const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != kBackdrop)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    };
    const QRect square = inkBounds(drawn(Vibe::tension, QSize(48, 48)));
    const QRect wide = inkBounds(drawn(Vibe::tension, QSize(96, 48)));
    // Twice the box width must double both the glyph's width and its left margin. Soft edges can
    // shift the bounds slightly, hence the tolerances.
    EXPECT_NEAR(wide.width(), 2 * square.width(), 2);
    EXPECT_NEAR(wide.height(), square.height(), 1);
    EXPECT_NEAR(wide.left(), 2 * square.left(), 2);
}

TEST(VibeIcon, IsHiddenFromAssistiveTechnology)
{
    TestHost host;
    auto* icon = host.place(new VibeIcon(Vibe::joy, 24));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(icon);
    // The node itself still exists; it is its state, role and empty name that keep it from being
    // announced.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->state().invisible);
    EXPECT_EQ(node->role(), QAccessible::NoRole);
    EXPECT_TRUE(node->text(QAccessible::Name).isEmpty());
}

class VibeMarkTest : public ::testing::Test {
protected:
    // Widgets given to deleteLater() are deleted here, while the host still exists; without a
    // running event loop they would stay pending.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before `row`, whose initialiser uses it.
    TestHost host;
    QWidget* row = host.place(new QWidget);
};

TEST_F(VibeMarkTest, WithoutAVibeTakesNoSpace)
{
    auto* layout = new QHBoxLayout(row);
    auto* mark = new VibeMark(std::nullopt);
    layout->addWidget(mark);
    // The stretch takes the spare width, so the mark gets no more than it asks for.
    layout->addStretch();
    QCoreApplication::processEvents();
    EXPECT_EQ(mark->sizeHint(), QSize(0, 0));
    EXPECT_EQ(mark->size(), QSize(0, 0));
    // Giving the existing mark a vibe must make the layout hand it space.
    mark->setVibe(Vibe::power);
    QCoreApplication::processEvents();
    EXPECT_GT(mark->width(), VibeMark::iconSize + VibeMark::spacing);
    EXPECT_EQ(mark->wordLabel()->text(), QStringLiteral("ENERGETIC"));
    EXPECT_EQ(mark->icon()->geometry().size(), QSize(16, 16));
    // The word starts after the 16 px icon and a gap of 6.
    EXPECT_EQ(mark->wordLabel()->x(), 22);
}

TEST_F(VibeMarkTest, ShowsTheWholeWordWhereThereIsRoom)
{
    auto* column = new QVBoxLayout(row);
    QList<VibeMark*> marks;
    for (Vibe vibe : kVibes) {
        marks.append(new VibeMark(vibe));
        column->addWidget(marks.last());
    }
    column->addStretch();
    QCoreApplication::processEvents();
    for (VibeMark* mark : marks) {
        EXPECT_EQ(mark->wordLabel()->font(), AppThemeContext::textMuted(mark).labelSmall.font());
        // A label at least as wide as its hint shows its text uncut.
        EXPECT_GE(mark->wordLabel()->width(), mark->wordLabel()->sizeHint().width())
            << mark->wordLabel()->text().toStdString();
    }
}

TEST_F(VibeMarkTest, ACardSizedByItsColumnOfMarksFitsTheLongestWord)
{
    // The card beside a stretch takes the width its column asks for: the widest mark's, whichever comes last.
    auto* cards = new QHBoxLayout(row);
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    QList<VibeMark*> marks;
    for (Vibe vibe : kVibes) {
        marks.append(new VibeMark(vibe));
        column->addWidget(marks.last());
    }
    cards->addWidget(card);
    // Leaves the card only the width that its column of marks asks for.
    cards->addStretch();
    QCoreApplication::processEvents();
    for (VibeMark* mark : marks) {
        EXPECT_GE(mark->wordLabel()->width(), mark->wordLabel()->sizeHint().width())
            << mark->wordLabel()->text().toStdString();
    }
}

TEST_F(VibeMarkTest, ShowsTheWordInCapitalsInTheLanguageInForceAndShrinksIt)
{
    // Placed in `row` without a layout, so the test sets its size by hand.
    auto* mark = new VibeMark(Vibe::sadness, QColor(Qt::white), row);
    mark->show();
    EXPECT_EQ(mark->wordLabel()->text(), QStringLiteral("SAD"));
    host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    // The new language shows at once, without events being processed.
    EXPECT_EQ(mark->wordLabel()->text(), QStringLiteral("ГРУСТНОЕ"));
    // Only icon and gap are fixed, 16 + 6; the word may shrink to nothing.
    EXPECT_EQ(mark->minimumSizeHint().width(), 22);
    mark->resize(40, mark->sizeHint().height());
    // Of 40 px, 22 go to icon and gap, which leaves 18 for the word.
    EXPECT_EQ(mark->wordLabel()->width(), 18);
}

} // namespace
} // namespace qb
