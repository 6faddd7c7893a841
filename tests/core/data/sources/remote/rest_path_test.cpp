/*
 * Pins down the exact text that ids, page cursors and web links turn into on the way to a request.
 * The path cases compare encoded output character by character, because a path segment and a query
 * component escape differently. The link cases feed lists of accepted and refused texts to the URL
 * checks and print the text that failed.
 */
#include "core/data/sources/remote/rest_path.h"
#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/data/sources/remote/web_url.h"
#include "json/argument_error.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(RestPath, IdsBecomeOnePercentEncodedSegment)
{
    // A percent sign already in the id is escaped again: "%2E%2E" becomes "%252E%252E", so one
    // decoding gives back the id and not "..".
    const struct {
        const char* id;
        const char* segment;
    } cases[] = {
        {"a b", "/a%20b"},         {"a/b", "/a%2Fb"},           {"x?y#z", "/x%3Fy%23z"}, {"é", "/%C3%A9"},
        {"%2E%2E", "/%252E%252E"}, {"-_.!~*'()", "/-_.!~*'()"}, {"...", "/..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idSegment(QString::fromUtf8(c.id)), QLatin1String(c.segment)) << c.id;
}

TEST(RestPath, IdsThatWouldChangeThePathAreRefused)
{
    // Encoding cannot help here: an empty id leaves no segment, and dots stay as they are, so "."
    // and ".." would be resolved as steps in the path.
    for (const char* id : {"", ".", ".."})
        EXPECT_THROW(idSegment(QString::fromUtf8(id)), ArgumentError) << '"' << id << '"';
}

TEST(RestPath, CursorsFollowAsQueryComponents)
{
    EXPECT_EQ(pagePath("/mail/v1/blocks", "a b"), "/mail/v1/blocks?cursor=a+b");
    // The path already has a query, so the cursor joins it with "&" instead of a second "?".
    EXPECT_EQ(pagePath("/library/v2/shares?archived=false", "c"), "/library/v2/shares?archived=false&cursor=c");
    EXPECT_EQ(queryComponent(QString::fromUtf8("a+b&c=d/é~")), "a%2Bb%26c%3Dd%2F%C3%A9~");
}

TEST(WebUrl, OnlyHttpAndHttpsLinksWithAHostPass)
{
    for (const char* text : {"https://last.fm/auth?token=x", "http://open.spotify.com/track/1"})
        EXPECT_TRUE(webUrl(text)) << text;
    for (const char* text : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "quillbay://i/abc",
                             "https://", "not a url", ""}) {
        EXPECT_FALSE(webUrl(text)) << text;
        EXPECT_THROW(requireWebUrl(text), UnsafeUrlException) << text;
    }
}

TEST(WebUrl, UploadsGoToHttpsOrToLoopbackOverHttp)
{
    for (const char* text : {"https://bucket.test/a?sig=1", "http://127.0.0.1:8080/up", "http://127.1.2.3/up",
                             "http://localhost:9/up", "http://[::1]:9/up"})
        EXPECT_TRUE(isSecureUploadTarget(QUrl(text))) << text;
    for (const char* text : {"http://bucket.test/a", "http://10.0.0.1/up", "file:///tmp/a.jpg", "ftp://127.0.0.1/a"})
        EXPECT_FALSE(isSecureUploadTarget(QUrl(text))) << text;
}

TEST(WebUrl, TheRefusalNamesTheUrlWithoutItsQuery)
{
    const UnsafeUrlException error(QStringLiteral("refused"), QUrl("http://bucket.test/a.jpg?X-Signature=secret#f"));
    EXPECT_EQ(error.toString(), "UnsafeUrlException: refused: http://bucket.test/a.jpg");
}

} // namespace
} // namespace qb
