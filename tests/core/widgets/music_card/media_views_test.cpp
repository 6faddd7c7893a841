#include "core/app/theme/app_fonts.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/held_image.h"
#include "core/widgets/music_card/media_facts_line.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/platform_tiles.h"
#include "core/widgets/music_card/test_images.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_tile.h"
#include "platform/network_image_loader.h"
#include "support/await_task.h"
#include "support/http/scripted_tcp_server.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"
#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(PersonInitialTest, TakesTheFirstGraphemeUpperCased)
{
    struct Case {
        QString name;
        QString initial;
    };
    const Case cases[] = {
        {"anna", "A"},
        {"ёжик", "Ё"},
        {"", "?"},
        {QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 family"),
         QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7")}, // a whole ZWJ sequence
        {QString::fromUtf8("e\xCC\x81lan"), QString::fromUtf8("E\xCC\x81")}, // a letter with its combining mark
        {"<b>x</b>", "<"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersonDisplay::initialOf(c.name), c.initial) << c.name.toStdString();
}

class MediaViewsTest : public ::testing::Test {
protected:
    static KitIcon* note() { return new KitIcon(AlbumArt::noteGlyph, 16); }

    TestHost host;
    TestImages images;
};

TEST_F(MediaViewsTest, HeldImageFadesInOnceAndKeepsThePlaceholderOnFailure)
{
    images.serve("/art.png", Qt::red);
    auto* page = host.place(new QWidget);
    // Nothing runs the event loop before the checks, so the decoded image cannot have arrived.
    auto* fresh = new HeldImage(images.url("/art.png"), 40, Qt::KeepAspectRatioByExpanding, note(), page);
    EXPECT_FALSE(fresh->showsImage());
    EXPECT_FALSE(fresh->placeholder()->isHidden());
    waitUntil([&] { return fresh->showsImage(); }, std::chrono::seconds(5));
    host.time().advance(std::chrono::milliseconds(48));
    EXPECT_GT(fresh->shownFade(), 0);
    EXPECT_LT(fresh->shownFade(), 1);
    EXPECT_GT(fresh->placeholder()->opacity(), 0);
    EXPECT_LT(fresh->placeholder()->opacity(), 1);
    host.time().advance(std::chrono::milliseconds(200));
    EXPECT_EQ(fresh->shownFade(), 1);
    EXPECT_TRUE(fresh->placeholder()->isHidden());

    // The loader holds it now: shown at once, without a fade.
    auto* held = new HeldImage(images.url("/art.png"), 40, Qt::KeepAspectRatioByExpanding, note(), fresh);
    EXPECT_TRUE(held->showsImage());
    EXPECT_EQ(held->shownFade(), 1);

    auto* failing = new HeldImage(images.url("/missing.png"), 40, Qt::KeepAspectRatioByExpanding, note(), fresh);
    images.settle();
    EXPECT_FALSE(failing->showsImage());
    EXPECT_FALSE(failing->placeholder()->isHidden());
}

TEST_F(MediaViewsTest, ArtLightBlursBeyondTheBoxAndStaysEmptyOnFailure)
{
    images.serve("/glow.png", Qt::blue);
    auto* art = host.place(new QWidget);
    auto* box = new QWidget(art);
    box->setGeometry(200, 200, 80, 80);
    ArtLight* light = ArtLight::art(images.url("/glow.png").toString());
    ArtLight::under(box, light);
    waitUntil([&] { return !light->isEmpty(); }, std::chrono::seconds(5));

    auto* failingBox = new QWidget(art);
    failingBox->setGeometry(400, 200, 80, 80);
    ArtLight* failing = ArtLight::art(images.url("/missing.png").toString());
    ArtLight::under(failingBox, failing);
    images.settle();
    EXPECT_TRUE(failing->isEmpty());

    const QImage blurred = ArtLight::blur(TestImages::solid(QSize(80, 80), Qt::blue), 80, 1);
    const int pad = ArtLight::spread();
    ASSERT_EQ(blurred.width(), 80 + 2 * pad);
    const int mid = blurred.width() / 2;
    EXPECT_GT(qAlpha(blurred.pixel(mid, mid)), 150);     // the middle of the box stays lit
    EXPECT_GT(qAlpha(blurred.pixel(pad - 20, mid)), 10); // the light reaches beyond the box
    EXPECT_EQ(qAlpha(blurred.pixel(0, 0)), 0);           // decal edges: nothing comes in from outside
    EXPECT_LT(qAlpha(blurred.pixel(pad, mid)), qAlpha(blurred.pixel(mid, mid)));

    // Computed once per address, side and ratio: a second light of it is there at once.
    auto* again = new QWidget(art);
    again->setGeometry(600, 200, 80, 80);
    ArtLight* cached = ArtLight::art(images.url("/glow.png").toString());
    ArtLight::under(again, cached);
    EXPECT_FALSE(cached->isEmpty());
}

// A light is kept cut to what it lights and at the ratio it is painted at, so no frame blends transparent
// pixels or scales it; drawn about its centre, it is exactly what the whole blur scaled in the paint gave.
TEST(ArtLightKept, AKeptLightDrawsAsTheWholeBlurScaledInThePaint)
{
    QImage art(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter(&art).fillRect(art.rect(), QLinearGradient(0, 0, 40, 40));
    const QImage blurred = ArtLight::blur(art, 40, 2);
    for (const qreal dpr : {1.0, 2.0, 3.0}) {
        const QImage kept = ArtLight::asPainted(blurred, dpr);
        EXPECT_EQ(kept.devicePixelRatio(), dpr);
        EXPECT_LT(kept.deviceIndependentSize().width(), blurred.deviceIndependentSize().width());
        auto drawn = [&](const QImage& light) {
            QImage frame(QSize(300, 300) * dpr, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(dpr);
            frame.fill(Qt::white);
            QPainter painter(&frame);
            painter.setRenderHint(QPainter::Antialiasing);
            const QSizeF size = light.deviceIndependentSize();
            painter.drawImage(QRectF(QPointF(150 - size.width() / 2, 140 - size.height() / 2), size), light);
            return frame;
        };
        EXPECT_EQ(drawn(kept), drawn(blurred)) << dpr;
    }
}

// Faded, a light keeps its level on average but spreads it over neighbouring pixels: the few levels a
// faint glow has left would otherwise show as rings.
TEST(ArtLightFade, AFadedLightIsDitheredAroundItsExactLevel)
{
    QImage flat(16, 16, QImage::Format_ARGB32_Premultiplied);
    flat.fill(qPremultiply(qRgba(200, 40, 40, 101)));
    const QImage faded = ArtLight::dithered(flat, 0.35);
    QSet<int> alphas;
    double sum = 0;
    for (int y = 0; y < faded.height(); ++y) {
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb pixel = faded.pixel(x, y);
            alphas.insert(qAlpha(pixel));
            sum += qAlpha(pixel);
            EXPECT_LE(qRed(pixel), qAlpha(pixel)) << "still premultiplied";
        }
    }
    EXPECT_EQ(alphas, (QSet<int>{35, 36})) << "35.35 is 35 and 36 side by side";
    EXPECT_NEAR(sum / (16 * 16), 101 * 0.35, 0.05);
    EXPECT_EQ(ArtLight::dithered(flat, 1).pixel(3, 5), flat.pixel(3, 5));
}

// A fading light is dithered at the nearest fade step, and the dither of a step is made once for every
// light of the same image: the hovered glow at its very level, an opacity between steps at the nearest one,
// the same kept image for every opacity of one step, and a new one for another image.
TEST(ArtLightFade, AFadingLightReusesTheKeptDitherOfItsStep)
{
    const QImage blurred = ArtLight::blur(TestImages::solid(QSize(40, 40), Qt::blue), 40, 1);
    const QImage other = ArtLight::blur(TestImages::solid(QSize(40, 40), Qt::red), 40, 1);
    EXPECT_EQ(ArtLight::faded(blurred, 76.0 / 255), ArtLight::dithered(blurred, 76.0 / 255));
    EXPECT_EQ(ArtLight::faded(blurred, 0.5), ArtLight::dithered(blurred, 7 * 19 / 255.0));
    const qint64 step = ArtLight::faded(blurred, 0.5).cacheKey();
    EXPECT_EQ(ArtLight::faded(blurred, 0.51).cacheKey(), step);
    EXPECT_EQ(ArtLight::faded(QImage(blurred), 0.49).cacheKey(), step) << "a copy shares the image";
    EXPECT_NE(ArtLight::faded(blurred, 0.6).cacheKey(), step);
    EXPECT_NE(ArtLight::faded(other, 0.5).cacheKey(), step);
}

TEST_F(MediaViewsTest, LightsAndImagesStayWithinOneBudget)
{
    TestImages small({.cacheBytes = 1024 * 1024}); // some six lights of an 8 px box
    const auto url = [](int i) { return TestImages::url(QStringLiteral("/art-%1.png").arg(i)).toString(); };
    auto* art = host.place(new QWidget);
    const auto lightOf = [&](int i) {
        auto* box = new QWidget(art);
        box->setGeometry(0, 0, 8, 8);
        ArtLight* light = ArtLight::art(url(i));
        ArtLight::under(box, light);
        return light;
    };
    // One at a time, so the order the lights enter the cache is the order they were asked for.
    for (int i = 0; i < 30; ++i) {
        small.serve(QStringLiteral("/art-%1.png").arg(i), QColor::fromHsv(i * 12, 200, 200));
        ArtLight* light = lightOf(i);
        waitUntil([light] { return !light->isEmpty(); });
    }
    EXPECT_LE(small.memory().bytes(), small.memory().budget());

    // The latest light is kept; the first has made room, and a light of it starts empty again.
    EXPECT_FALSE(lightOf(29)->isEmpty());
    EXPECT_TRUE(lightOf(0)->isEmpty());
}

TEST_F(MediaViewsTest, AFetchWhoseRowIsGoneIsAborted)
{
    ScriptedTcpServer silent; // never answers
    NetworkImageLoader network;
    ServiceOverride<ImageLoader> installed(network);
    const QUrl url = silent.url(QStringLiteral("/art.png"));
    auto* row = host.place(new QWidget);
    auto* art = new HeldImage(url, 40, Qt::KeepAspectRatioByExpanding, note(), row);
    ArtLight::under(art, ArtLight::art(url.toString()));
    waitUntil([&] { return silent.requests() == 1; });

    delete row;
    awaitTask(silent.peerClosed(), 3000);
    EXPECT_EQ(silent.requests(), 1); // the artwork and its light asked once
}

// A track row is one button named by its track and artist; while busy it is the same, unable to act.
TEST_F(MediaViewsTest, TrackRowIsAnnouncedByItsTrackAndArtist)
{
    auto* column = host.place(new QWidget);
    for (const bool busy : {false, true}) {
        auto* row = new TrackRow(
            {.title = "Juniper Vale", .subtitle = "Maren Holt", .busy = busy}, [] {}, column);
        row->show();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(row->area());
        ASSERT_TRUE(node) << busy;
        EXPECT_EQ(node->role(), QAccessible::Button) << busy;
        EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Juniper Vale, Maren Holt")) << busy;
        EXPECT_EQ(bool(node->state().disabled), busy) << busy;
        EXPECT_EQ(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), !busy)
            << busy;
    }
}

// Cut short, the subtitle-and-facts line keeps each run in its style: the glyph stays in the icon font.
TEST(MediaFactsLineTest, ACutLineKeepsTheGlyphInTheIconFont)
{
    ASSERT_TRUE(AppFonts::registerAll());
    TextStyle body;
    body.color = QColor(Qt::black);
    body.fontSize = 14;
    TextStyle muted = body;
    muted.color = QColor(Qt::gray);
    muted.fontSize = 12;
    const char32_t glyph = 57519;
    MediaFactsLine line;
    line.setContent({.subtitle = QStringLiteral("Paper Lanterns and the Long Winter Road"),
                     .subtitleStyle = body,
                     .facts = QStringLiteral("12 tracks, 48 min"),
                     .glyph = glyph,
                     .mutedStyle = muted,
                     .glyphColor = QColor(Qt::red)});
    EXPECT_EQ(line.cutLine(2000), nullptr);
    const QString glyphText = QString::fromUcs4(&glyph, 1);
    int checked = 0;
    for (int width = 60; width < 600; width += 5) {
        const std::unique_ptr<QTextLayout> cut = line.cutLine(width);
        if (!cut)
            continue;
        EXPECT_TRUE(cut->text().endsWith(QChar(0x2026))) << width;
        EXPECT_LE(cut->lineAt(0).naturalTextWidth(), width) << width;
        const qsizetype at = cut->text().indexOf(glyphText);
        if (at < 0)
            continue;
        ++checked;
        const QList<QGlyphRun> runs = cut->glyphRuns(int(at), int(glyphText.size()));
        ASSERT_FALSE(runs.isEmpty()) << width;
        EXPECT_EQ(runs.first().rawFont().familyName(), QLatin1String(KitIcon::family)) << width;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(MediaViewsTest, TrackRowTapsWithAClickExceptWhileBusy)
{
    RecordingHaptics haptics;
    ServiceOverride<Haptics> hapticsOverride(haptics);
    int taps = 0;
    auto* column = host.place(new QWidget);
    auto* busy = new TrackRow(
        {.title = "Juniper Vale", .subtitle = "Paper Lanterns", .busy = true}, [&] { ++taps; }, column);
    auto* ready = new TrackRow(
        {.title = "Juniper Vale", .subtitle = "Paper Lanterns"}, [&] { ++taps; }, column);
    ASSERT_TRUE(busy->loader());
    EXPECT_EQ(busy->loader()->loaderSize(), 20);
    EXPECT_EQ(busy->loader()->parentWidget()->size(), QSize(56, 56));
    EXPECT_FALSE(busy->area()->tapEnabled());
    EXPECT_FALSE(busy->art());

    ready->area()->tap();
    host.time().flush();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::selectionClick});
    ASSERT_TRUE(ready->art());
    EXPECT_EQ(ready->art()->size(), QSize(56, 56));
}

TEST_F(MediaViewsTest, AvatarsShowInitialsAnImageARingOrAnIcon)
{
    images.serve("/face.png", Qt::green);
    auto* column = host.place(new QWidget);
    auto* initials = new UserAvatar("A", UserAvatarSize::compact, {}, column);
    auto* pictured = new UserAvatar("B", UserAvatarSize::row,
                                    {.imageUrl = images.url("/face.png").toString(), .ring = true}, column);
    auto* icon = new UserAvatar("", UserAvatarSize::inline_, {.icon = 57634, .iconOutline = true}, column);

    ASSERT_TRUE(initials->avatar());
    EXPECT_EQ(initials->avatar()->initials(), "A");
    EXPECT_FALSE(initials->avatar()->showsImage());
    EXPECT_FALSE(initials->ring());
    EXPECT_EQ(initials->size(), QSize(40, 40));

    waitUntil([&] { return pictured->avatar()->showsImage(); }, std::chrono::seconds(5));
    EXPECT_TRUE(pictured->ring());

    EXPECT_FALSE(icon->avatar());
    ASSERT_TRUE(icon->icon());
    EXPECT_EQ(icon->icon()->glyphSize(), 16);
}

TEST_F(MediaViewsTest, AlbumArtWithoutArtworkShowsTheNoteAndKeepsTheOverlayOnTop)
{
    auto* column = host.place(new QWidget);
    auto* overlay = new QWidget;
    auto* art = new AlbumArt(std::nullopt, AlbumArtSize::hero, overlay, column);
    EXPECT_EQ(art->size(), QSize(80, 80));
    EXPECT_FALSE(art->image());
    EXPECT_EQ(art->note()->parentWidget(), art);
    EXPECT_EQ(art->note()->glyphSize(), 32);
    EXPECT_EQ(art->children().last(), overlay);
    EXPECT_EQ(overlay->geometry(), art->rect());
}

TEST_F(MediaViewsTest, PlatformTilesKeepTheOrderAndPressWithTheirPlatform)
{
    const QList<Platform> platforms{{"DEEZER", "Deezer", "", 5}, {"SPOTIFY", "Spotify", "", 1}};
    QList<QString> pressed;
    auto* tiles = host.place(new PlatformTiles(platforms, [&](const Platform& p) { pressed.append(p.id); }));
    ASSERT_EQ(tiles->tiles().size(), 2);
    tiles->tiles().at(1)->activate();
    tiles->tiles().at(0)->activate();
    EXPECT_EQ(pressed, (QList<QString>{"SPOTIFY", "DEEZER"}));
}

} // namespace
} // namespace qb
