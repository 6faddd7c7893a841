#include "platform/desktop_url_opener.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/platform/recording_url_opener.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(UrlOpener, OnlyWebAndMailLinksReachTheSystem)
{
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://quillbay.example/privacy", true},
        {"http://127.0.0.1:8080/callback", true},
        {"mailto:support@quillbay.example", true},
        {"HTTPS://quillbay.example/terms", true}, // schemes are case-insensitive
        {"file:///etc/passwd", false},
        {"quillbay://i/abc", false},
        {"javascript:alert(1)", false},
        {"ftp://files.example/a", false},
        {"", false},
    };
    for (const auto& c : cases) {
        RecordingUrlOpener opener;
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(awaitTask(opener.open(url)), c.opened) << c.url;
        EXPECT_EQ(opener.opened(), c.opened ? QList<QUrl>{url} : QList<QUrl>{}) << c.url;
    }
}

TEST(UrlOpener, TheSystemsAnswerComesBack)
{
    RecordingUrlOpener opener;
    opener.answer = false;
    EXPECT_FALSE(awaitTask(opener.open(QUrl(QStringLiteral("https://quillbay.example/")))));
    EXPECT_EQ(opener.opened().size(), 1);
}

TEST(UrlOpener, ARefusedLinkIsLoggedWithItsSchemeAndHostOnly)
{
    LogCapture log;
    DesktopUrlOpener opener; // refused before the desktop is asked, so nothing is launched
    const QUrl url(QStringLiteral("smb://user:secret@files.example/share/token-123?key=abc#frag"));
    EXPECT_FALSE(awaitTask(opener.open(url)));
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral(
                  "[UrlOpener] Not opening a link with the scheme \"smb\" on the host \"files.example\"")});
}

} // namespace
} // namespace qb
