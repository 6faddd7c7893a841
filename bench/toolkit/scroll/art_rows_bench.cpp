#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/async/in_pool.h"
#include "core/widgets/music_card/album_art.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/note_quote.h"
#include "platform/image_loader.h"
#include "support/bench_application.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_view.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace qb {
namespace {

constexpr int kArtworks = 1000;
constexpr double kMiB = 1024.0 * 1024.0;

// A 300 × 300 gradient of its own for every seed, encoded as an image host would send it.
QByteArray artwork(int seed)
{
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 300, 300);
    ground.setColorAt(0, QColor::fromHsv(seed * 7 % 360, 180, 220));
    ground.setColorAt(1, QColor::fromHsv(seed * 13 % 360, 200, 90));
    painter.fillRect(image.rect(), ground);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// Serves a distinct artwork of 300 × 300 for every address, encoded as an image host would send it.
class ArtworkHost final : public ImageLoader {
public:
    // Decodes still on the pool hand over before the loader goes.
    ~ArtworkHost() override
    {
        workerPool().waitForDone();
        QCoreApplication::processEvents();
    }

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token) override
    {
        const int seed = url.path().section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0).toInt();
        // Encoded on the pool: a real host's work is not the UI thread's either.
        auto encode = [seed] { return std::optional<QByteArray>(artwork(seed)); };
        co_return co_await inPool(std::move(encode));
    }

private:
    ServiceOverride<ImageLoader> _installed{*this};
};

struct ArtItem {
    QString id;
    QString artworkUrl;
    QString note;
};

// A row as the feeds draw it: artwork with its light under it, and a note beside it.
class ArtRow : public QWidget {
public:
    explicit ArtRow(const ArtItem& item)
    {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(16, 8, 16, 8);
        line->setSpacing(12);
        _art = new AlbumArt(item.artworkUrl, AlbumArtSize::row);
        _light = ArtLight::art(item.artworkUrl);
        ArtLight::under(_art, _light);
        line->addWidget(_art);
        _note = new NoteQuote(item.note);
        line->addWidget(_note, 1);
    }
    void apply(const ArtItem&) {}
    // Taken from the pool for another item, as the application's long lists take their rows.
    bool reuse(const ArtItem& item)
    {
        _art->setArtworkUrl(item.artworkUrl);
        _light->setUrl(item.artworkUrl);
        _note->setText(item.note);
        return true;
    }

private:
    AlbumArt* _art;
    ArtLight* _light;
    NoteQuote* _note;
};

using ArtRows = KeyedRows<ArtItem, ArtRow>;

// 10,000 rows over `kArtworks` distinct artworks, in a shown scroll view of 1280 × 800 under a theme.
struct ArtList {
    ArtList()
    {
        static const bool fonts = AppFonts::registerAll();
        Q_UNUSED(fonts);
        new ThemeScope(&screen, AppTheme::of(Brightness::light, {}));
        QList<ArtItem> items;
        items.reserve(10'000);
        for (int i = 0; i < 10'000; ++i)
            items.append({QString::number(i), QStringLiteral("https://images.test/%1.jpg").arg(i % kArtworks),
                          QStringLiteral("This one made my morning, number %1.").arg(i)});
        auto* fill = new QHBoxLayout(&screen);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
        view->setContent(rows);
        rows->apply(items);
        screen.resize(1280, 800);
        screen.show();
    }

    // One notch of the wheel, then what the event loop has in that turn: the rows, images that arrived, and
    // the window's one paint of the frame.
    void frame(int notches)
    {
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        QCoreApplication::processEvents();
    }

    ArtworkHost images;
    QWidget screen;
    ScrollView* view = new ScrollView;
    ArtRows* rows =
        new ArtRows([](const ArtItem& i) { return i.id; }, [](const ArtItem& i) { return new ArtRow(i); }, 72);
};

// Bytes the allocator has handed out, mapped chunks included.
double heapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / kMiB;
}

// One wheel step down and back up a 10,000-row list whose rows carry an art light and a note.
void BM_WheelStepFrameWithArtLights(benchmark::State& state)
{
    ensureWidgetApplication();
    ArtList list;
    int direction = 1;
    for (auto _ : state) {
        if (list.view->pixels() >= list.view->metrics().maxScrollExtent - 200)
            direction = -1;
        else if (list.view->pixels() <= 0)
            direction = 1;
        list.frame(direction);
    }
    state.counters["live rows"] = list.rows->liveCount();
}
BENCHMARK(BM_WheelStepFrameWithArtLights)->Unit(benchmark::kMillisecond);

// Scrolls slowly past 1,000 distinct artworks, every image and light arriving, and reports what the heap
// holds then over what it held before the first step.
void BM_MemoryAfterThousandArtworks(benchmark::State& state)
{
    ensureWidgetApplication();
    ArtList list;
    list.frame(0);
    const double start = heapMiB();
    const double pastTheArtworks = (list.view->metrics().maxScrollExtent + list.view->height()) * kArtworks / 10'000;
    for (auto _ : state) {
        while (list.view->pixels() < pastTheArtworks) {
            list.frame(1);
            workerPool().waitForDone();
            QCoreApplication::processEvents();
        }
    }
    state.counters["MiB over start"] = heapMiB() - start;
    state.counters["cache MiB"] = double(list.images.memory().bytes()) / kMiB;
    state.counters["budget MiB"] = double(list.images.memory().budget()) / kMiB;
}
BENCHMARK(BM_MemoryAfterThousandArtworks)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace qb
