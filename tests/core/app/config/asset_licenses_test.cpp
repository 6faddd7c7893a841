#include "core/app/config/asset_licenses.h"
#include "core/app/config/license_paragraphs.h"
#include "core/app/config/missing_asset_error.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace qb {
namespace {

const LicenseEntry* entryFor(const QList<LicenseEntry>& entries, const QString& package)
{
    for (const LicenseEntry& entry : entries) {
        if (entry.packages.contains(package))
            return &entry;
    }
    return nullptr;
}

TEST(AssetLicenses, EveryShippedLicenceIsReadOnlyWhenTheListIsAskedFor)
{
    LicenseRegistry registry;
    int otherRuns = 0;
    registry.addLicense([&otherRuns] {
        ++otherRuns;
        return QList<LicenseEntry>{{{QStringLiteral("zlib")}, {{.text = QStringLiteral("text")}}}};
    });
    registerAssetLicenses(registry);
    EXPECT_EQ(otherRuns, 0);

    const QList<LicenseEntry> entries = registry.licenses();
    ASSERT_EQ(entries.size(), 1 + shippedLicenses().size());
    EXPECT_EQ(otherRuns, 1);
    const LicenseEntry* font = entryFor(entries, QStringLiteral("Source Code Pro"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->packages, QStringList{QStringLiteral("Source Code Pro")});
    EXPECT_TRUE(font->paragraphs.first().text.contains(QStringLiteral("Adobe")));
    EXPECT_TRUE(std::any_of(font->paragraphs.cbegin(), font->paragraphs.cend(), [](const LicenseParagraph& paragraph) {
        return paragraph.text.contains(QStringLiteral("SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"));
    }));
    // Qt's modules come from one source and carry one copyright text: one entry covers them all.
    const LicenseEntry* qt = entryFor(entries, QStringLiteral("Qt Widgets"));
    ASSERT_NE(qt, nullptr);
    for (const char* module : {"Qt Core", "Qt Gui", "Qt Network"})
        EXPECT_TRUE(qt->packages.contains(QLatin1String(module))) << module;
    EXPECT_EQ(registry.licenses(), entries); // asked again, the same list
}

TEST(AssetLicenses, AMissingTextFailsTheListNotTheRegistration)
{
    LicenseRegistry registry;
    registerAssetLicenses(registry, {{.packages = {QStringLiteral("Inter")},
                                      .sources = {QStringLiteral("inter-ui")},
                                      .text = QStringLiteral(":/licenses/missing.txt"),
                                      .assets = {}}});
    try {
        registry.licenses();
        ADD_FAILURE() << "the list should fail";
    } catch (const MissingAssetError& error) {
        EXPECT_EQ(error.toString(), QStringLiteral("Unable to load asset: :/licenses/missing.txt"));
    }
}

// Qt's copyright file, as the build took it from the Debian package: its FreeType licence has a centred
// title over a rule, paragraphs wrapped over many lines, and an indented list whose items hang under their
// text.
TEST(LicenseParagraphs, ARealTextFlowsAsParagraphs)
{
    QString text;
    for (const ShippedLicense& license : shippedLicenses()) {
        if (license.packages.contains(QStringLiteral("Qt Core"))) {
            QFile file(license.text);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << license.text.toStdString();
            text = QString::fromUtf8(file.readAll());
            break;
        }
    }
    ASSERT_TRUE(text.startsWith(QStringLiteral("Format:")));
    const QList<LicenseParagraph> paragraphs = licenseParagraphs(text);
    const auto find = [&paragraphs](QStringView start) {
        for (const LicenseParagraph& paragraph : paragraphs) {
            if (paragraph.text.startsWith(start))
                return paragraph;
        }
        return LicenseParagraph{.text = QStringLiteral("(none)"), .indent = -2};
    };

    EXPECT_EQ(find(u"The FreeType Project LICENSE"),
              (LicenseParagraph{.text = QStringLiteral("The FreeType Project LICENSE"),
                                .indent = LicenseParagraph::centeredIndent}));
    EXPECT_EQ(find(u"2000-Feb-08").indent, LicenseParagraph::centeredIndent);
    // The lines of a paragraph are joined with a space; a blank line ends it.
    const LicenseParagraph intro = find(u"The FreeType  Project is distributed");
    EXPECT_EQ(intro.indent, 0);
    EXPECT_TRUE(intro.text.endsWith(QStringLiteral("which rely on, or  relate to, the FreeType Project.")))
        << intro.text.toStdString();
    EXPECT_TRUE(intro.text.contains(QStringLiteral("packages; some of them"))) << intro.text.toStdString();
    // A list item, indented, keeps its hanging lines.
    EXPECT_EQ(find(u"o We don't promise"),
              (LicenseParagraph{.text = QStringLiteral("o We don't promise that this software works. However, we "
                                                       "will be interested in any kind of bug reports. (`as is' "
                                                       "distribution)"),
                                .indent = 1}));
    // The file opens with its copyright holders, not its packaging fields; a licence's text follows its name.
    EXPECT_EQ(paragraphs.first(),
              (LicenseParagraph{.text = QStringLiteral("Copyright 2016-2022 The Qt Company Ltd.")}));
    const qsizetype lgpl = paragraphs.indexOf(LicenseParagraph{.text = QStringLiteral("License: LGPL-3")});
    ASSERT_GE(lgpl, 0);
    EXPECT_EQ(paragraphs.value(lgpl + 1),
              (LicenseParagraph{.text = QStringLiteral("This program is free software: you can redistribute it and/or "
                                                       "modify it under the terms of the GNU Lesser General Public "
                                                       "License version 3 as published by the Free Software "
                                                       "Foundation.")}));
    for (const LicenseParagraph& paragraph : paragraphs)
        EXPECT_FALSE(paragraph.text.isEmpty() || paragraph.text == QStringLiteral(".") ||
                     paragraph.text.startsWith(QLatin1Char(' ')) ||
                     paragraph.text.startsWith(QStringLiteral("Files:")) ||
                     paragraph.text.startsWith(QStringLiteral("Format:")))
            << paragraph.text.toStdString();
}

} // namespace
} // namespace qb
