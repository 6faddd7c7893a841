/*
 * Loads images over HTTP from small local servers and checks what the loader returns, caches,
 * shares and gives up on. A load fetches the body, decodes it so that it covers a square of side ×
 * ratio device pixels, and keeps the result under its address and size. A failure or a caller that
 * leaves yields an empty optional and no exception. TestHttpServer answers whole replies and
 * counts requests, while ScriptedTcpServer stands for peers that stall, never finish or never
 * answer.
 */
#include "platform/network_image_loader.h"
#include "support/await_task.h"
#include "support/http/scripted_tcp_server.h"
#include "support/http/test_http_server.h"
#include "support/wait_until.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace qb {
namespace {

QByteArray encoded(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray png(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return encoded(image);
}

// Random pixels do not compress: 64 × 64 of them take some 16 KiB.
QByteArray noisyPng()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.width());
    return encoded(image);
}

// Serves one good image, twice as wide as high, and one address whose body is no image despite its
// content type. Other paths have no reply set up.
class NetworkImageLoaderTest : public ::testing::Test {
protected:
    NetworkImageLoaderTest()
    {
        server.on(QStringLiteral("/art.png"), [](const TestHttpServer::Received&) {
            return TestHttpServer::Reply{.body = png(QSize(200, 100), Qt::red), .contentType = "image/png"};
        });
        server.on(QStringLiteral("/broken.png"), [](const TestHttpServer::Received&) {
            return TestHttpServer::Reply{.body = "not an image", .contentType = "image/png"};
        });
    }

    // The defaults ask for a side of 40 at ratio 2, which means a square of 80 × 80 device pixels.
    std::optional<QImage> load(const QUrl& url, int side = 40, qreal dpr = 2)
    {
        return awaitTask(loader.load(url, side, dpr));
    }

    TestHttpServer server;
    NetworkImageLoader loader;
};

TEST_F(NetworkImageLoaderTest, FetchesWithoutCredentialsAndDecodesToCoverTheSide)
{
    const QUrl url = server.url(QStringLiteral("/art.png"));
    const auto image = load(url);
    ASSERT_TRUE(image);
    // The shorter side decides: 100 shrinks to 80, a factor of 0.8, and 200 becomes 160.
    EXPECT_EQ(image->size(), QSize(160, 80)); // covers 80 × 80 device pixels
    EXPECT_EQ(image->devicePixelRatio(), 2);
    EXPECT_EQ(image->pixelColor(10, 10), QColor(Qt::red));

    ASSERT_EQ(server.received().size(), 1);
    const auto& request = server.received().first();
    EXPECT_TRUE(request.header("Authorization").isEmpty());
    EXPECT_TRUE(request.header("Cookie").isEmpty());

    // Seen before at this size: there at once, and not fetched again.
    EXPECT_TRUE(loader.cached(url, 40, 2));
    // The ratio counts too: side 40 at ratio 1 needs 40 pixels and not 80, so the stored image
    // does not serve it.
    EXPECT_FALSE(loader.cached(url, 40, 1));
    EXPECT_TRUE(load(url));
    EXPECT_EQ(server.received().size(), 1);
}

TEST_F(NetworkImageLoaderTest, RefusedOrFailingAddressesGiveNothing)
{
    // No load of these may reach the server, which the empty request list shows afterwards.
    const QUrl urls[] = {
        QUrl(QStringLiteral("file:///etc/hostname")),
        QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")),
        QUrl(QStringLiteral("ftp://127.0.0.1/art.png")),
    };
    for (const auto& url : urls)
        EXPECT_EQ(load(url), std::nullopt) << url.toString().toStdString();
    EXPECT_TRUE(server.received().isEmpty());

    EXPECT_EQ(load(server.url(QStringLiteral("/missing.png"))), std::nullopt);
    EXPECT_EQ(load(server.url(QStringLiteral("/broken.png"))), std::nullopt);
    // A body that does not decode leaves nothing in the cache.
    EXPECT_FALSE(loader.cached(server.url(QStringLiteral("/broken.png")), 40, 2));
}

TEST_F(NetworkImageLoaderTest, LoadsOfOneAddressShareOneFetch)
{
    const QUrl url = server.url(QStringLiteral("/art.png"));
    std::stop_source leaving;
    // All four loads start before any is awaited, so they meet while the fetch is under way. 40 at
    // ratio 2 and 80 at ratio 1 both need 80 device pixels and both end as 160 × 80.
    auto first = loader.load(url, 40, 2);
    auto same = loader.load(url, 40, 2);
    auto larger = loader.load(url, 80, 1);
    auto left = loader.load(url, 20, 1, leaving.get_token());
    leaving.request_stop(); // one caller leaving stops nothing the others wait for

    EXPECT_EQ(awaitTask(std::move(left)), std::nullopt);
    for (auto* load : {&first, &same, &larger}) {
        const auto image = awaitTask(std::move(*load));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(160, 80));
    }
    EXPECT_EQ(server.received().size(), 1);
    // Nobody was left waiting for this size, so it was not stored.
    EXPECT_FALSE(loader.cached(url, 20, 1));
}

TEST_F(NetworkImageLoaderTest, DecodedImagesStayWithinTheBudget)
{
    const QUrl url = server.url(QStringLiteral("/art.png"));
    // One image at side 40 and ratio 2 takes 160 × 80 × 4 = 51,200 bytes, and the budget is two
    // and a half of these, 128,000. Sides 41 and 42 take 53,792 and 56,448, so the first two
    // images fit with 104,992 bytes. The third would bring 161,440, and the oldest has to go.
    const qsizetype each = 160 * 80 * 4;
    NetworkImageLoader small(Sleeper::current(), {}, {.cacheBytes = 2 * each + each / 2});
    for (const int side : {40, 41, 42}) {
        ASSERT_TRUE(awaitTask(small.load(url, side, 2)));
        EXPECT_LE(small.memory().bytes(), small.memory().budget());
    }
    EXPECT_FALSE(small.cached(url, 40, 2));
    EXPECT_TRUE(small.cached(url, 42, 2));
}

TEST(ImageDecodeTest, AnImageWhoseScaledSizePassesTheLimitDoesNotLoad)
{
    QImage sliver(1, 200'000, QImage::Format_Grayscale8);
    sliver.fill(Qt::gray);
    const QByteArray bytes = encoded(sliver);
    // The encoded file is tiny, so a cap on the body's bytes would let it pass; the limit has to
    // look at the scaled size.
    ASSERT_LT(bytes.size(), 1024);
    // Covering a 96 px square at ratio 2 would take 192 × 38,400,000 pixels.
    EXPECT_EQ(ImageLoader::decode(bytes, 96, 2), std::nullopt);
    // The same limit still lets a sliver through where its scaled size is small.
    EXPECT_TRUE(ImageLoader::decode(encoded(sliver.copy(0, 0, 1, 2000)), 1, 1));
}

TEST(NetworkImageLoaderLimitsTest, BodiesOverTheCapOrStalledFail)
{
    TestHttpServer server;
    const QByteArray noisy = noisyPng();
    // The body has to be well above the 4 KiB cap of the failing cases, or they would prove
    // nothing.
    ASSERT_GT(noisy.size(), 8 * 1024);
    server.on(QStringLiteral("/noisy.png"), [&](const TestHttpServer::Received&) {
        return TestHttpServer::Reply{.body = noisy, .contentType = "image/png"};
    });
    ScriptedTcpServer streaming; // no declared length, and the body never ends
    // One chunk, its length in hexadecimal as chunked encoding requires, without the zero-length
    // chunk that would end the body.
    streaming.setReply("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nTransfer-Encoding: chunked\r\n\r\n" +
                       QByteArray::number(noisy.size(), 16) + "\r\n" + noisy + "\r\n");
    ScriptedTcpServer stalled;
    // Promises 40,000 bytes and sends 100. The promise is below this case's cap of 65,536, so only
    // the transfer time can end the load.
    stalled.setReply("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 40000\r\n\r\n" + noisy.left(100));

    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        QUrl url;
        NetworkImageLoader::Limits limits;
        bool loads;
    };
    const Case cases[] = {
        {"within the cap and in time",
         server.url(QStringLiteral("/noisy.png")),
         {.bodyBytes = 32 * 1024, .transfer = 2s},
         true},
        {"declared over the cap",
         server.url(QStringLiteral("/noisy.png")),
         {.bodyBytes = 4 * 1024, .transfer = 5s},
         false},
        {"streamed over the cap",
         streaming.url(QStringLiteral("/a.png")),
         {.bodyBytes = 4 * 1024, .transfer = 5s},
         false},
        {"stalled", stalled.url(QStringLiteral("/a.png")), {.bodyBytes = 64 * 1024, .transfer = 200ms}, false},
    };
    for (const Case& c : cases) {
        // A new loader for each case: the first two share an address and a size, and a shared
        // cache would answer the second from the first.
        NetworkImageLoader loader(Sleeper::current(), c.limits);
        // The guard is shorter than the slow cases' time-out: only the cap can end those in time.
        EXPECT_EQ(awaitTask(loader.load(c.url, 40, 1), 3000).has_value(), c.loads) << c.name;
    }
}

TEST(NetworkImageLoaderAbortTest, AFetchNobodyWaitsForIsAborted)
{
    ScriptedTcpServer silent; // never answers
    NetworkImageLoader loader;
    const QUrl url = silent.url(QStringLiteral("/art.png"));
    std::stop_source first;
    std::stop_source second;
    auto small = loader.load(url, 40, 1, first.get_token());
    auto large = loader.load(url, 80, 1, second.get_token());
    // The request has to be at the server before anyone leaves, so that there is an open
    // connection to abort. Both sizes wait on this single request.
    waitUntil([&] { return silent.requests() == 1; });

    first.request_stop();
    EXPECT_EQ(awaitTask(std::move(small)), std::nullopt);
    // The last waiting caller leaves here, and the server then sees the connection close although
    // it never answered.
    second.request_stop();
    awaitTask(silent.peerClosed(), 3000);
    EXPECT_EQ(awaitTask(std::move(large)), std::nullopt);
}

} // namespace
} // namespace qb
