/*
 * Checks that the bundled fonts are really the ones text is drawn with: each weight of the main
 * family, the fallback for glyphs it lacks, the icon font, and the licence texts shipped beside
 * them. Registration happens once for the suite, and the font tests then ask Qt which font it
 * resolved instead of trusting the name requested.
 */
#include "core/app/config/shipped_license.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_typography.h"
#include "core/app/theme/color_scheme.h"
#include "desktop_kit/kit_icon.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

class AppFontsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Application fonts belong to the whole process,
    // so the tests need no registration of their own.
    static void SetUpTestSuite() { ASSERT_TRUE(AppFonts::registerAll()); }
};

TEST_F(AppFontsTest, TheFamilyNameResolvesToEveryBundledFace)
{
    for (const auto& face : AppTypography::bundledFaces) {
        // This is a copy, so changing its weight leaves the shared typography untouched.
        TextStyle style = AppTypography::of(ColorScheme::light()).bodyMedium;
        style.fontWeight = face.weight;
        // QFontInfo describes the font that was matched, while QFont only repeats the request. A
        // face that failed to load would show up here as another family or weight.
        const QFontInfo info(style.font());
        EXPECT_EQ(info.family(), QStringLiteral("Source Code Pro")) << face.name;
        EXPECT_EQ(info.weight(), face.weight) << face.name;
    }
}

TEST_F(AppFontsTest, GlyphsTheFamilyLacksComeFromInter)
{
    // U+2318 (place of interest) is in Inter but not in Source Code Pro.
    QTextLayout layout(QStringLiteral("Ab \u2318"), AppTypography::of(ColorScheme::light()).bodyMedium.font());
    // Glyph runs exist only after a line has been created between beginLayout and endLayout;
    // without it the list would be empty.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    // A glyph run has a single raw font, so text that needs a fallback splits into several runs.
    // Names are lowered in case before they are compared.
    for (const QGlyphRun& run : layout.glyphRuns())
        families.append(run.rawFont().familyName().toLower());
    EXPECT_TRUE(families.contains(QStringLiteral("source code pro"))) << families.join(u',').toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("inter"))) << families.join(u',').toStdString();
}

TEST_F(AppFontsTest, TheIconFontHasTheGlyphsTheInterfaceNames)
{
    const QFont icons(QString::fromLatin1(KitIcon::family));
    EXPECT_EQ(QFontInfo(icons).family(), QStringLiteral("lucide"));
    // The codes lie in the Unicode private use area, where a number has meaning only within its
    // own font, so the family is checked first.
    const QFontMetricsF metrics(icons);
    // x, minus, square, copy, send, user, mailbox, library-big, arrow-left, arrow-up, search, check.
    for (char32_t code :
         {0xE1B2, 0xE11C, 0xE167, 0xE09E, 0xE152, 0xE19F, 0xE3D4, 0xE54E, 0xE048, 0xE04A, 0xE151, 0xE06C})
        EXPECT_TRUE(metrics.inFontUcs4(code)) << std::hex << unsigned(code);
}

TEST_F(AppFontsTest, TheLicencesTravelWithTheFonts)
{
    QStringList families;
    for (const ShippedLicense& license : shippedLicenses()) {
        // A licence is counted through its assets: only those under the font resource folder
        // matter. One with several fonts is added several times, which does no harm to the
        // contains check below.
        for (const QString& asset : license.assets) {
            if (!asset.startsWith(QLatin1String(AppFonts::resourceFolder)))
                continue;
            families.append(license.packages);
            // The text field holds a path, not the licence itself. Opening it and asking for more
            // than 500 bytes catches a missing or nearly empty resource.
            QFile text(license.text);
            ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << license.text.toStdString();
            EXPECT_GT(text.size(), 500) << license.text.toStdString();
        }
    }
    for (const char* family : {"Source Code Pro", "Inter", "Lucide"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
}

} // namespace
} // namespace qb
