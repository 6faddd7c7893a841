/*
 * Checks the addresses built from the configured web origin and which links are handed on to be
 * opened. The fixture installs its own configuration and a recording opener in place of the
 * services, and the code under test looks both up when called. A test can therefore change the
 * configuration or the opener's answer between two calls and see the effect at once.
 */
#include "core/app/config/app_config.h"
#include "core/app/config/support_mail.h"
#include "core/app/links/site_links.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/platform/recording_url_opener.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class SiteLinksTest : public ::testing::Test {
protected:
    // Runs after the members below are set up, so the configuration is already installed when
    // these fields are filled in; the override refers to the object rather than to a copy.
    SiteLinksTest()
    {
        config.webOrigin = QUrl(QStringLiteral("https://quillbay.example"));
        config.supportEmail = QStringLiteral("help@quillbay.example");
    }

    AppConfig config = AppConfig::read({});
    ServiceOverride<AppConfig> installedConfig{config};
    RecordingUrlOpener opener;
    ServiceOverride<UrlOpener> installedOpener{opener};
};

TEST_F(SiteLinksTest, PagesOnTheConfiguredWebOrigin)
{
    EXPECT_EQ(SiteLinks::privacyPolicy().toString(), QStringLiteral("https://quillbay.example/privacy"));
    EXPECT_EQ(SiteLinks::termsOfService().toString(), QStringLiteral("https://quillbay.example/terms"));

    // The port must survive, and the earlier origin must not have been remembered.
    config.webOrigin = QUrl(QStringLiteral("http://127.0.0.1:5173"));
    EXPECT_EQ(SiteLinks::privacyPolicy().toString(), QStringLiteral("http://127.0.0.1:5173/privacy"));
}

TEST_F(SiteLinksTest, DesktopSignInKeepsTheQueryOrderAndEncodesEveryValue)
{
    EXPECT_EQ(
        SiteLinks::desktopSignIn(SignInMethod::google, BrowserIntent::signIn, 53117, QStringLiteral("abc"))
            .toString(QUrl::FullyEncoded),
        QStringLiteral("https://quillbay.example/auth/desktop?provider=google&intent=signIn&port=53117&state=abc"));
    // Each reserved character would otherwise change the query: a bare "&" would end the state
    // value, "#" would start a fragment and "+" may be read as a space. Thus "b+c&d" becomes
    // "b%2Bc%26d".
    EXPECT_EQ(SiteLinks::desktopSignIn(SignInMethod::apple, BrowserIntent::reauth, 80, QStringLiteral("a b+c&d=e/f?#"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://quillbay.example/auth/desktop?provider=apple&intent=reauth&port=80"
                             "&state=a%20b%2Bc%26d%3De%2Ff%3F%23"));
}

TEST_F(SiteLinksTest, DesktopSignInDoneCarriesOnlyAGivenError)
{
    // Without an error there is no query at all, not even an empty "error=".
    EXPECT_EQ(SiteLinks::desktopSignInDone().toString(QUrl::FullyEncoded),
              QStringLiteral("https://quillbay.example/auth/done"));
    EXPECT_EQ(SiteLinks::desktopSignInDone(QStringLiteral("access denied")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://quillbay.example/auth/done?error=access%20denied"));
}

TEST_F(SiteLinksTest, OpenHandsOnlyWebAddressesToTheOpener)
{
    LogCapture log;
    const QUrl web(QStringLiteral("https://www.last.fm/api/auth?token=t"));
    const QUrl local(QStringLiteral("http://127.0.0.1:4000/"));
    EXPECT_TRUE(awaitTask(SiteLinks::open(web)));
    EXPECT_TRUE(awaitTask(SiteLinks::open(local)));
    // A mailto link is refused here even though support mail uses that scheme; openSupportMail()
    // is the way for it.
    EXPECT_FALSE(awaitTask(SiteLinks::open(QUrl(QStringLiteral("mailto:help@quillbay.example?body=x")))));
    EXPECT_FALSE(awaitTask(SiteLinks::open(QUrl(QStringLiteral("file:///home/me/.ssh/id_rsa")))));
    // Refused links never reach the opener, and the accepted ones arrive unchanged and in order.
    // The log names only scheme and host, so the mail's body and the file's path stay out of it.
    EXPECT_EQ(opener.opened(), (QList<QUrl>{web, local}));
    EXPECT_EQ(
        log.lines(LogLevel::warning),
        (QStringList{QStringLiteral("[SiteLinks] Not opening a link with the scheme \"mailto\" on the host \"\""),
                     QStringLiteral("[SiteLinks] Not opening a link with the scheme \"file\" on the host \"\"")}));

    // An accepted link still yields false when the opener reports failure.
    opener.answer = false;
    EXPECT_FALSE(awaitTask(SiteLinks::open(web)));
}

TEST_F(SiteLinksTest, SupportMailGoesToTheConfiguredAddress)
{
    EXPECT_TRUE(awaitTask(openSupportMail()));
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened().first().toString(), QStringLiteral("mailto:help@quillbay.example"));

    opener.answer = false;
    EXPECT_FALSE(awaitTask(openSupportMail()));

    config.supportEmail.clear();
    LogCapture log;
    EXPECT_FALSE(awaitTask(openSupportMail()));
    // The opener recorded the call it answered with false as well, which makes two; the call
    // without an address stopped before reaching it.
    EXPECT_EQ(opener.opened().size(), 2);
    EXPECT_EQ(log.lines(LogLevel::warning),
              QStringList{QStringLiteral("[openSupportMail] No support address is configured")});
}

} // namespace
} // namespace qb
