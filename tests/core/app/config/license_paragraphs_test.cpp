// How a licence text splits into paragraphs: headings and rule lines in plain texts, and what of a Debian
// machine-readable copyright file is shown.
#include "core/app/config/license_paragraphs.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace qb {

// GoogleTest finds this overload by argument-dependent lookup when a comparison fails, so it has
// to stay in the namespace of LicenseParagraph and outside the anonymous one below. A failing case
// then shows paragraphs as text, such as "[1] TERMS AND CONDITIONS", with the indent in front
// because two paragraphs can differ in that alone.
void PrintTo(const LicenseParagraph& paragraph, std::ostream* out)
{
    *out << '[' << paragraph.indent << "] " << paragraph.text.toStdString();
}

namespace {

// An expected paragraph that was centred in its source. The indent holds the marker centeredIndent
// and no depth, so the number of spaces before the line does not matter: the title and the shorter
// date in the FreeType case start at different columns and are expected with the same indent.
LicenseParagraph centredTitle(const char* text)
{
    return {.text = QString::fromUtf8(text), .indent = LicenseParagraph::centeredIndent};
}

// An expected paragraph of ordinary text. The indent is a level and not a count of spaces: in the
// cases below a line one or two spaces in is still at level 0, while text five spaces in under "1.
// Definitions." is at level 1.
LicenseParagraph flowing(const char* text, int indent = 0)
{
    return {.text = QString::fromUtf8(text), .indent = indent};
}

// One text and the complete list of paragraphs it must give, in order. The name is there only to
// tell the cases of a table apart when one fails.
struct SplitCase {
    const char* name;
    const char* text;
    QList<LicenseParagraph> paragraphs;
};

// Compares whole lists, so a paragraph too many, one missing, a changed order or a wrong indent
// each fail the case. The check is an EXPECT, which lets the remaining cases run after a failure.
void expectSplits(const QList<SplitCase>& cases)
{
    for (const SplitCase& each : cases) {
        // The trace lasts until the end of this turn of the loop, so a failure in the line below
        // is reported with the name of its own case.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(licenseParagraphs(QString::fromUtf8(each.text)), each.paragraphs);
    }
}

TEST(LicenseParagraphs, HeadingsAndRuleLinesStandApart)
{
    // Capitals alone do not make a heading. "PREAMBLE" and "DISCLAIMER" are split from the line
    // below them, even where that line is in capitals too, but a sentence in capitals that wraps
    // before "IMPLIED." must stay whole. Lines of dashes or equals signs appear in no expected
    // list: they separate what stands around them and are then dropped, whether or not blank lines
    // surround them.
    const QList<SplitCase> cases = {
        {"a heading in capitals over its text",
         "PREAMBLE\nThe goals of the Open Font License\nare to stimulate.\n\nDEFINITIONS\n\"Font Software\" refers to "
         "the set\nof files.\n",
         {flowing("PREAMBLE"), flowing("The goals of the Open Font License are to stimulate."), flowing("DEFINITIONS"),
          flowing("\"Font Software\" refers to the set of files.")}},
        {"a heading over a text in capitals",
         "DISCLAIMER\nTHE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,\nEXPRESS OR IMPLIED.",
         {flowing("DISCLAIMER"),
          flowing("THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED.")}},
        {"a text in capitals is no heading",
         "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\nIMPLIED.\n",
         {flowing("THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED.")}},
        {"a short last line stays with its paragraph",
         "Permission is granted to use\nthe software.\n\nNext.",
         {flowing("Permission is granted to use the software."), flowing("Next.")}},
        {"a rule under a centred title",
         "                    The FreeType Project LICENSE\n                    ----------------------------\n\n"
         "                            2006-Jan-27\n",
         {centredTitle("The FreeType Project LICENSE"), centredTitle("2006-Jan-27")}},
        {"rules around a title",
         "-----------------------------------------------------------\nSIL OPEN FONT LICENSE Version 1.1 - 26 February "
         "2007\n-----------------------------------------------------------\n\nPREAMBLE\nThe goals.",
         {flowing("SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"), flowing("PREAMBLE"), flowing("The goals.")}},
        {"a rule between two paragraphs",
         "Attribution-ShareAlike 4.0 International\n\n=======================================================\n\n"
         "Creative Commons Corporation\nis not a law firm.",
         {flowing("Attribution-ShareAlike 4.0 International"),
          flowing("Creative Commons Corporation is not a law firm.")}},
        {"a heading in a list keeps its indent",
         "  1. Definitions.\n\n     TERMS AND CONDITIONS\n     \"License\" shall mean the terms.",
         {flowing("1. Definitions."), flowing("TERMS AND CONDITIONS", 1),
          flowing("\"License\" shall mean the terms.", 1)}},
    };
    expectSplits(cases);
}

// Each clause of a lettered, numbered or roman list is a paragraph of its own, with its lines joined; a
// mark in running text that only wraps a sentence stays in it.
TEST(LicenseParagraphs, EachClauseOfAListIsAParagraph)
{
    // Where a line starts with a mark, the cases decide between a new clause and a wrapped
    // sentence. The roman numerals are set flush right, with two, one and no spaces before them,
    // and all come out at level 0. In the last case "7.", "(C)", "(6)" and "v." begin a line yet
    // continue the sentence above, so a split on the look of the mark alone would cut them off.
    // Joining lines leaves the spacing inside a line as it was: "7.  This" keeps both spaces.
    const QList<SplitCase> cases = {
        {"lettered clauses, their lines hanging under the words",
         "4. Limitations and Disclaimers.\n\n a. No trademark or patent rights held by Affirmer are waived,\n"
         "    surrendered, licensed or otherwise affected by this document.\n b. Affirmer offers the Work as-is.\n"
         " c. Affirmer disclaims responsibility\n    for clearing rights.\n",
         {flowing("4. Limitations and Disclaimers."),
          flowing("a. No trademark or patent rights held by Affirmer are waived, surrendered, licensed or otherwise "
                  "affected by this document."),
          flowing("b. Affirmer offers the Work as-is."),
          flowing("c. Affirmer disclaims responsibility for clearing rights.")}},
        {"roman numerals after a lead-in",
         "include, but are not limited to, the following:\n  i. the right to reproduce, adapt, distribute,\n"
         "     perform and display a Work;\n ii. moral rights retained by the original author(s);\n"
         "iii. publicity and privacy rights;\n",
         {flowing("include, but are not limited to, the following:"),
          flowing("i. the right to reproduce, adapt, distribute, perform and display a Work;"),
          flowing("ii. moral rights retained by the original author(s);"),
          flowing("iii. publicity and privacy rights;")}},
        {"numbered conditions after a lead-in",
         "provided that the following conditions are met:\n1. Redistributions of source code must retain the\n"
         "   above copyright notice.\n2. Redistributions in binary form must reproduce it.\n",
         {flowing("provided that the following conditions are met:"),
          flowing("1. Redistributions of source code must retain the above copyright notice."),
          flowing("2. Redistributions in binary form must reproduce it.")}},
        {"clauses in parentheses",
         "(a) You must give any other recipients a copy; and\n(b) You must cause any modified files to carry\n"
         "    prominent notices.\n",
         {flowing("(a) You must give any other recipients a copy; and"),
          flowing("(b) You must cause any modified files to carry prominent notices.")}},
        {"marks that wrap a sentence",
         "b) The work must carry prominent notices added under section\n7.  This requirement modifies section 4.\n\n"
         "a valid copyright notice \"Copyright\n(C) 1988 Landon Curt Noll\"\n\n"
         "available for at least twelve (12) months, or at least six\n(6) months after a later version.\n\n"
         "The Academic Free License\nv. 2.1\n",
         {flowing("b) The work must carry prominent notices added under section 7.  This requirement modifies "
                  "section 4."),
          flowing("a valid copyright notice \"Copyright (C) 1988 Landon Curt Noll\""),
          flowing("available for at least twelve (12) months, or at least six (6) months after a later version."),
          flowing("The Academic Free License v. 2.1")}},
    };
    expectSplits(cases);
}

// A machine-readable copyright file shows who holds the copyright (each once, in the order met) and the
// licences' texts under their names; its packaging fields, comments and lists of files are left out.
TEST(LicenseParagraphs, ACopyrightFileShowsItsHoldersAndItsLicenceTexts)
{
    const QList<SplitCase> cases = {
        {"packaging fields and file lists",
         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
         "Upstream-Name: qtbase-everywhere-src\n"
         "Source: https://download.qt.io/archive/qt/*/submodules/\n"
         "Files-Excluded: examples/xml/htmlinfo\n"
         "                src/3rdparty/sqlite\n"
         "\n"
         "# Removed non-free files\n"
         "\n"
         "Files: *\n"
         "Copyright: 2016-2022 The Qt Company Ltd.\n"
         "License: LGPL-3 or GPL-2\n"
         "\n"
         "Files: tests/*\n"
         "       util/*\n"
         "Copyright: 2016-2022 The Qt Company Ltd.\n"
         "           2021 Patrick Franz <deltaone@debian.org>\n"
         "License: GPL-3\n"
         "Comment: generated by a script\n"
         "\n"
         "License: LGPL-3\n"
         " This program is free software: you can\n"
         " redistribute it.\n"
         " .\n"
         " On Debian systems, the full text is in /usr/share/common-licenses/LGPL-3.\n",
         {flowing("Copyright 2016-2022 The Qt Company Ltd."),
          flowing("Copyright 2021 Patrick Franz <deltaone@debian.org>"), flowing("License: LGPL-3"),
          flowing("This program is free software: you can redistribute it."),
          flowing("On Debian systems, the full text is in /usr/share/common-licenses/LGPL-3.")}},
        {"holders on continued lines, a holder over two lines and a text given twice",
         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
         "\n"
         "Files: debian/*\n"
         "Copyright: 2006-     Laszlo Boszormenyi (GCS) <gcs@debian.org>,\n"
         " 2005-2006 Tomas Fasth <tomfa@debian.org>\n"
         "License: public-domain\n"
         " Put on the public domain.\n"
         "\n"
         "Files: src/3rdparty/xml/*\n"
         "Copyright: 1994-2002 World Wide Web Consortium\n"
         "           (Massachusetts Institute of Technology,\n"
         "           Keio University)\n"
         "           Copyright (c) 1998 Sun Microsystems, Inc.\n"
         "License: public-domain\n"
         " Put on the public domain.\n",
         {flowing("Copyright 2006- Laszlo Boszormenyi (GCS) <gcs@debian.org>"),
          flowing("Copyright 2005-2006 Tomas Fasth <tomfa@debian.org>"),
          flowing("Copyright 1994-2002 World Wide Web Consortium (Massachusetts Institute of Technology, Keio "
                  "University)"),
          flowing("Copyright (c) 1998 Sun Microsystems, Inc."), flowing("License: public-domain"),
          flowing("Put on the public domain.")}},
        {"holders that name nobody",
         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
         "\n"
         "Files: *\n"
         "Copyright: ,\n"
         "\n"
         "Files: lib/*\n"
         "Copyright: 2020 Ann Example ,\n"
         "           ,,\n"
         "License: MIT\n",
         {flowing("Copyright 2020 Ann Example")}},
    };
    expectSplits(cases);
}

// Each holder once however many there are: a file may list tens of thousands. Read in a child allowed 30 s
// of processor time more than it has used, so a reading that would take minutes fails the case, while a
// busy machine, which only stretches the wall-clock time, does not.
TEST(LicenseParagraphsDeathTest, TwoHundredThousandHoldersReadEachOnce)
{
    // In this style the child starts the test program afresh and runs this test from its top,
    // instead of going on from a bare fork. The child therefore builds the long text itself, and
    // that work is part of the processor time it has used when the limit is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QString file = QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\n"
                                  "Files: *\nCopyright:");
    constexpr int kHolders = 200'000;
    for (int i = 0; i < kHolders; ++i)
        file += QStringLiteral(" 2024 Holder %1\n").arg(i % (kHolders / 2));
    // The limit counts whole seconds of user and system time used so far: with 2 s and 1 s used,
    // the soft limit is 33 s and the hard one 34 s. Passing it ends the child by a signal, which
    // is not an exit with code 0, so the case fails. Code 3 tells a wrong result from a slow one.
    // Checking the count with the first and last holder shows that repeats are gone and the order
    // is kept. _Exit leaves at once, without running exit handlers or static destructors, and the
    // empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            rusage used{};
            ::getrusage(RUSAGE_SELF, &used);
            const rlim_t limit = rlim_t(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 30;
            rlimit cpu{};
            cpu.rlim_cur = limit;
            cpu.rlim_max = limit + 1;
            ::setrlimit(RLIMIT_CPU, &cpu);
            const QList<LicenseParagraph> paragraphs = licenseParagraphs(file);
            const bool read = paragraphs.size() == kHolders / 2 &&
                              paragraphs.front().text == "Copyright 2024 Holder 0" &&
                              paragraphs.back().text == "Copyright 2024 Holder 99999";
            std::_Exit(read ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace qb
