#include "platform/network_image_loader.h"
#include "support/await_task.h"
#include "support/http/test_http_server.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace qb {
namespace {

QByteArray png(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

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
    EXPECT_EQ(image->size(), QSize(160, 80)); // covers 80 × 80 device pixels
    EXPECT_EQ(image->devicePixelRatio(), 2);
    EXPECT_EQ(image->pixelColor(10, 10), QColor(Qt::red));

    ASSERT_EQ(server.received().size(), 1);
    const auto& request = server.received().first();
    EXPECT_TRUE(request.header("Authorization").isEmpty());
    EXPECT_TRUE(request.header("Cookie").isEmpty());

    // Seen before at this size: there at once, and not fetched again.
    EXPECT_TRUE(loader.cached(url, 40, 2));
    EXPECT_FALSE(loader.cached(url, 40, 1));
    EXPECT_TRUE(load(url));
    EXPECT_EQ(server.received().size(), 1);
}

TEST_F(NetworkImageLoaderTest, RefusedOrFailingAddressesGiveNothing)
{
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
    EXPECT_FALSE(loader.cached(server.url(QStringLiteral("/broken.png")), 40, 2));
}

} // namespace
} // namespace qb
