#include "core/app/config/asset_licenses.h"
#include "core/app/config/missing_asset_error.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(AssetLicenses, TheFontLicenceIsReadOnlyWhenTheListIsAskedFor)
{
    LicenseRegistry registry;
    int otherRuns = 0;
    registry.addLicense([&otherRuns] {
        ++otherRuns;
        return QList<LicenseEntry>{{{QStringLiteral("Inter")}, {QStringLiteral("text")}}};
    });
    registerAssetLicenses(registry);
    EXPECT_EQ(otherRuns, 0);

    const QList<LicenseEntry> entries = registry.licenses();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(otherRuns, 1);
    const LicenseEntry& font = entries[1];
    EXPECT_EQ(font.packages, QStringList{QStringLiteral("Source Code Pro")});
    // One paragraph per line of the text, as it is wrapped.
    EXPECT_TRUE(font.paragraphs.first().contains(QStringLiteral("Adobe")));
    EXPECT_TRUE(font.paragraphs.contains(QStringLiteral("SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007")));
    EXPECT_FALSE(font.paragraphs.last().isEmpty());
    EXPECT_EQ(registry.licenses(), entries); // asked again, the same list
}

TEST(AssetLicenses, AMissingTextFailsTheListNotTheRegistration)
{
    LicenseRegistry registry;
    registerAssetLicenses(registry, QStringLiteral(":/assets/fonts/missing.txt"));
    try {
        registry.licenses();
        ADD_FAILURE() << "the list should fail";
    } catch (const MissingAssetError& error) {
        EXPECT_EQ(error.toString(), QStringLiteral("Unable to load asset: :/assets/fonts/missing.txt"));
    }
}

} // namespace
} // namespace qb
