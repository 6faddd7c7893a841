#include "platform/image_cache.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace qb {
namespace {

QString keyOf(int i)
{
    return ImageCache::key(u"image", QUrl(QStringLiteral("https://images.test/%1.png").arg(i)), 64, 1);
}

TEST(ImageCacheTest, KeepsTheMostRecentlyUsedWithinItsBudget)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied); // 16 KiB
    image.fill(Qt::red);
    ImageCache cache(256 * 1024);
    cache.insert(keyOf(0), image);
    for (int i = 1; i < 1000; ++i) {
        cache.insert(keyOf(i), image.copy());   // distinct pixels, as distinct artworks have
        ASSERT_TRUE(cache.find(keyOf(0))) << i; // used all along, so never the one to go
        ASSERT_LE(cache.bytes(), cache.budget()) << i;
    }
    EXPECT_EQ(cache.bytes(), 16 * image.sizeInBytes());
    EXPECT_TRUE(cache.find(keyOf(999)));
    EXPECT_FALSE(cache.find(keyOf(1)));
    EXPECT_FALSE(cache.find(keyOf(984)));

    // Larger than the whole budget: not kept, and nothing else is let go for it.
    cache.insert(keyOf(1000), QImage(512, 512, QImage::Format_ARGB32_Premultiplied));
    EXPECT_FALSE(cache.find(keyOf(1000)));
    EXPECT_TRUE(cache.find(keyOf(999)));
}

} // namespace
} // namespace qb
