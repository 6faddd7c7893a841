/*
 * Measures the light behind a music card at three levels: blurring the artwork, drawing a finished
 * blur, and painting a whole card that shows one. The first two work on images alone. The card
 * needs its theme, language and lens scopes on the host and an image loader installed before it is
 * built, and then the event loop has to turn until its light has arrived. Only after that does the
 * timed painting begin.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/lens/track_lens_scope.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/controllers/make_controller.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/music_feed_item.h"
#include "core/widgets/music_card/music_track_block.h"
#include "desktop_kit/kit_theme_scope.h"
#include "platform/image_loader.h"
#include "platform/ini_preferences.h"
#include "support/bench_application.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// Draws a square of 80 logical pixels: at a ratio of 2 it holds 160 × 160 real ones.
QImage artwork(qreal dpr)
{
    const int side = int(80 * dpr);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, side, side);
    ground.setColorAt(0, QColor(0x8a, 0x4f, 0xd8));
    ground.setColorAt(1, QColor(0x2e, 0x7d, 0x5b));
    painter.fillRect(image.rect(), ground);
    painter.end();
    // Set after painting, because a painter opened on an image with ratio 2 doubles its
    // coordinates: the gradient would then reach only its halfway colour at the far corner.
    image.setDevicePixelRatio(dpr);
    return image;
}

// The blur of an 80 px artwork, computed once per address, side and ratio.
void BM_ArtLightBlur(benchmark::State& state)
{
    ensureWidgetApplication();
    const qreal dpr = qreal(state.range(0));
    const QImage source = artwork(dpr);
    for (auto _ : state)
        benchmark::DoNotOptimize(ArtLight::blur(source, 80, dpr));
}
// The argument is the pixel ratio. Ratio 2 gives the blur a source of 25,600 pixels against 6,400,
// so the two figures are not expected to match.
BENCHMARK(BM_ArtLightBlur)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Painting a light already blurred: what every frame of a card costs.
void BM_ArtLightCachedPaint(benchmark::State& state)
{
    ensureWidgetApplication();
    const QImage blurred = ArtLight::blur(artwork(2), 80, 2);
    QImage target(400, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new painter for each pass puts its setup and its end inside the measured time. It also
        // starts at full opacity, so the 76/255, about 0.3, has to be set again each time.
        QPainter painter(&target);
        painter.setOpacity(76.0 / 255);
        painter.drawImage(QPointF(0, 0), blurred);
    }
}
BENCHMARK(BM_ArtLightCachedPaint)->Unit(benchmark::kMicrosecond);

// Serves one artwork for every address, as an image host would.
class BenchImages final : public ImageLoader {
protected:
    // Ignores both the address and the stop token and never suspends. The artwork is encoded as a
    // PNG so that the loader receives file bytes, as it would from a download.
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl, std::stop_token) override
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        artwork(1).save(&buffer, "PNG");
        co_return bytes;
    }
};

// One paint of a card whose track block is hovered, its overlay and light on.
void BM_MusicFeedItemPaint(benchmark::State& state)
{
    ensureWidgetApplication();
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(fonts);
    // Declared before the host, so the directory outlives the widgets whose preferences lie in it.
    QTemporaryDir folder;
    QWidget host;
    const auto theme = AppTheme::of(Brightness::light, {});
    new ThemeScope(&host, theme);
    // Derived from the same theme as the scope above, so the kit's widgets and the app's own agree
    // on their colours.
    new KitThemeScope(&host, std::make_shared<const KitTheme>(KitThemeBridge::derive(*theme)));
    new AppLocalizationsScope(&host, lookupAppLocalizations(QLocale(QLocale::English)));
    new TrackLensScope(&host, makeController<TrackLensController>(std::make_shared<IniPreferences>(
                                  folder.filePath(QStringLiteral("preferences.ini")))));
    Track track;
    track.id = "t1";
    track.status = MediaStatus::ready;
    track.name = "Golden Hour Parade";
    track.artistName = "Sunny Okafor";
    track.durationSeconds = 203;
    track.artworkUrl = QStringLiteral("https://images.test/golden-hour-parade.png");
    // Static because the loader is installed by plain pointer and stays installed when this
    // function returns.
    static BenchImages images;
    ImageLoader::install(&images);
    auto* card = new MusicFeedItem({.media = track,
                                    .from = {.id = "u1", .name = "Nora", .avatarUrl = {}},
                                    .receivedAt = Timestamp{},
                                    .note = QStringLiteral("This one made my morning."),
                                    .unplayed = true},
                                   {.glow = true, .openable = true}, &host);
    card->setGeometry(0, 0, 560, 260);
    host.resize(560, 260);
    host.show();
    card->block()->setHovered(true);
    // The light decodes and blurs on its way in; the frames measured are the ones after.
    while (!card->block()->light() || card->block()->light()->isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing keeps translucent parts from building up over the previous frame; it is counted
        // in the time.
        image.fill(Qt::transparent);
        host.render(&image);
    }
}
BENCHMARK(BM_MusicFeedItemPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
