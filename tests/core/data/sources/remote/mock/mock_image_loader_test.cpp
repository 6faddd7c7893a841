#include "core/data/models/media.h"
#include "core/data/sources/remote/mock/images/mock_image_loader.h"
#include "core/data/sources/remote/mock/images/mock_pictures.h"
#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "features/profile/models/avatar_upload_url.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"

#include <QBuffer>
#include <QNetworkProxy>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace qb {
namespace {

QByteArray greenPng()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MockImagesTest : public MockStack {
protected:
    MockImageLoader loader{[this]() -> const MockWorld& { return world(); }};
};

TEST_F(MockImagesTest, MockOriginImagesAreAnsweredInsideTheProcess)
{
    // Any attempt to reach the network would knock on this proxy.
    QTcpServer proxy;
    ASSERT_TRUE(proxy.listen(QHostAddress::LocalHost));
    int knocks = 0;
    QObject::connect(&proxy, &QTcpServer::newConnection, [&] { ++knocks; });
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.serverPort()));

    const AvatarUploadUrl slot = awaitTask(api.getAvatarUploadUrl());
    awaitTask(api.uploadAvatarToPresignedUrl(greenPng(), slot.uploadUrl));

    const QString artwork = *MockCatalog::tracks().first().artworkUrl;
    const QString avatar = *MockCatalog::avatarFor(u"user-nora");
    struct Case {
        QString url;
        bool decodes;
    };
    const Case cases[] = {
        {artwork, true},
        {mockUrl(u"/logos/spotify.png"), true},
        {mockUrl(u"/logos/tidal.png"), true},
        {avatar, true},
        {world().defaultAvatarUrl(), true},
        {slot.objectUrl, true},
        {mockUrl(u"/logos/unknown.png"), false},
        {mockUrl(u"/files/users/me/avatars/99.png"), false},
        {"https://images.example/art.png", false},
        {"http://127.0.0.1:1/art.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const auto image = awaitTask(loader.load(QUrl(c.url), 40, 2));
        ASSERT_EQ(image.has_value(), c.decodes);
        if (c.decodes) {
            EXPECT_GE(std::min(image->width(), image->height()), 80);
        }
    }
    const auto uploaded = loader.cached(QUrl(slot.objectUrl), 40, 2);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->pixelColor(40, 40), QColor(Qt::green));
    EXPECT_EQ(knocks, 0);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

TEST(MockPicturesTest, AKeyDrawsTheSameBytesEveryTime)
{
    EXPECT_EQ(MockPictures::artwork(u"juniper-vale"), MockPictures::artwork(u"juniper-vale"));
    EXPECT_NE(MockPictures::artwork(u"juniper-vale"), MockPictures::artwork(u"slow-tide"));
    EXPECT_EQ(MockPictures::avatar(u"3"), MockPictures::avatar(u"3"));
    EXPECT_NE(MockPictures::avatar(u"3"), MockPictures::avatar(u"4"));
}

} // namespace
} // namespace qb
