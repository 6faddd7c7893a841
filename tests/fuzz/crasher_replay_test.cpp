// Every input that ever crashed a fuzz target stays in fuzz/crashers/<entry>/ and is replayed here
// through the same entry point, so the fix is held without running a fuzzer.
#include "fuzz_entries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(CrasherReplay, EveryKeptInputPassesItsEntryPoint)
{
    const QDir root(QStringLiteral(QB_CRASHERS_DIR));
    int replayed = 0;
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const fuzz::Entry entry = fuzz::entries().value(name);
        ASSERT_NE(entry, nullptr) << "no entry point " << name.toStdString();
        const QDir folder(root.filePath(name));
        for (const QString& file : folder.entryList(QDir::Files)) {
            SCOPED_TRACE((name + QLatin1Char('/') + file).toStdString());
            QFile input(folder.filePath(file));
            ASSERT_TRUE(input.open(QIODevice::ReadOnly));
            entry(input.readAll());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
} // namespace qb
