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
    static void SetUpTestSuite() { ASSERT_TRUE(AppFonts::registerAll()); }
};

TEST_F(AppFontsTest, TheFamilyNameResolvesToEveryBundledFace)
{
    for (const auto& face : AppTypography::bundledFaces) {
        TextStyle style = AppTypography::of(ColorScheme::light()).bodyMedium;
        style.fontWeight = face.weight;
        const QFontInfo info(style.font());
        EXPECT_EQ(info.family(), QStringLiteral("Source Code Pro")) << face.name;
        EXPECT_EQ(info.weight(), face.weight) << face.name;
    }
}

TEST_F(AppFontsTest, GlyphsTheFamilyLacksComeFromInter)
{
    // U+2318 (place of interest) is in Inter but not in Source Code Pro.
    QTextLayout layout(QStringLiteral("Ab \u2318"), AppTypography::of(ColorScheme::light()).bodyMedium.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.append(run.rawFont().familyName().toLower());
    EXPECT_TRUE(families.contains(QStringLiteral("source code pro"))) << families.join(u',').toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("inter"))) << families.join(u',').toStdString();
}

TEST_F(AppFontsTest, TheIconFontHasTheGlyphsTheInterfaceNames)
{
    const QFont icons(QString::fromLatin1(KitIcon::family));
    EXPECT_EQ(QFontInfo(icons).family(), QStringLiteral("lucide"));
    const QFontMetricsF metrics(icons);
    // x, minus, square, copy, send, user, mailbox, library-big, arrow-left, arrow-up, search, check.
    for (char32_t code :
         {0xE1B2, 0xE11C, 0xE167, 0xE09E, 0xE152, 0xE19F, 0xE3D4, 0xE54E, 0xE048, 0xE04A, 0xE151, 0xE06C})
        EXPECT_TRUE(metrics.inFontUcs4(code)) << std::hex << unsigned(code);
}

TEST_F(AppFontsTest, TheLicencesTravelWithTheFonts)
{
    for (const char* name : {"OFL.txt", "Inter-OFL.txt", "Lucide-LICENSE.txt"}) {
        QFile file(QLatin1String(AppFonts::resourceFolder) + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 500) << name;
    }
    QFile ofl(QLatin1String(AppFonts::resourceFolder) + QLatin1String("OFL.txt"));
    ASSERT_TRUE(ofl.open(QIODevice::ReadOnly));
    const QByteArray text = ofl.readAll();
    EXPECT_TRUE(text.contains("Reserved Font Name 'Source'"));
    EXPECT_TRUE(text.contains("SIL Open Font License"));
}

} // namespace
} // namespace qb
