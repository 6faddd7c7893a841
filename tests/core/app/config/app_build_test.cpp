#include "core/app/config/app_build.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(AppBuild, VersionTextAndUserAgent)
{
    const AppBuild build{
        .commit = {}, .builtAt = {}, .version = QStringLiteral("1.4.0"), .buildNumber = QStringLiteral("12")};
    EXPECT_EQ(build.appVersion(), QStringLiteral("1.4.0 (12)"));
    EXPECT_EQ(build.userAgent(), QStringLiteral("quillbay/1.4.0/windows"));
}

TEST(AppBuild, ShortCommitAndLocalBuildTime)
{
    const AppBuild build{.commit = QStringLiteral("0123456789abcdef0123456789abcdef01234567"),
                         .builtAt = QStringLiteral("2026-03-10T14:05:00Z")};
    EXPECT_EQ(build.shortCommit(), QStringLiteral("0123456"));
    const std::optional<Timestamp> local = build.builtAtLocal();
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->utc);
    EXPECT_EQ(local->toUtcIso8601(), QStringLiteral("2026-03-10T14:05:00.000Z"));

    EXPECT_EQ(AppBuild{.builtAt = QStringLiteral("yesterday")}.builtAtLocal(), std::nullopt);
    EXPECT_EQ(AppBuild{}.builtAtLocal(), std::nullopt);
}

TEST(AppBuild, TheBuildKnowsItsCommitTimeAndVersion)
{
    const AppBuild& build = AppBuild::current();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(build.commit).hasMatch())
        << build.commit.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)")).match(build.builtAt).hasMatch());
    EXPECT_TRUE(build.builtAtLocal().has_value());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d+\.\d+\.\d+$)")).match(build.version).hasMatch());
    EXPECT_FALSE(build.buildNumber.isEmpty());
    EXPECT_EQ(build.userAgent(), QStringLiteral("quillbay/") + build.version + QStringLiteral("/windows"));
}

} // namespace
} // namespace qb
