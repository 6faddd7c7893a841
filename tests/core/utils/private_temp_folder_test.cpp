// The private folder in the shared temporary folder: made private, refused when it is not ours alone,
// and files inside replaced whole without writing through a planted link.
#include "core/utils/files/private_temp_folder.h"
#include "core/utils/files/private_temp_folder_error.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

struct stat entryAt(const QString& path)
{
    struct stat entry {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &entry), 0) << path.toStdString();
    return entry;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PrivateTempFolderTest : public ::testing::Test {
protected:
    // The problem that both ensuring the folder and writing into it report.
    void expectRefused(const QString& problem)
    {
        for (const auto& attempt : {std::function<void()>([this] { folder.ensure(); }),
                                    std::function<void()>([this] { folder.write(QStringLiteral("a.md"), "x"); })}) {
            try {
                attempt();
                ADD_FAILURE() << "accepted: " << problem.toStdString();
            } catch (const PrivateTempFolderError& error) {
                EXPECT_EQ(error.path, folder.path());
                EXPECT_EQ(error.problem, problem);
                EXPECT_EQ(error.toString(), "PrivateTempFolderError: " + folder.path() + " " + problem);
            }
        }
    }

    QTemporaryDir base;
    PrivateTempFolder folder{base.path()};
};

TEST_F(PrivateTempFolderTest, IsMadeForTheUserWithMode700AndHoldsOwnerOnlyFiles)
{
    EXPECT_EQ(folder.path(), base.filePath(QStringLiteral("quillbay-%1").arg(::geteuid())));
    // Modes must not depend on the process's mask: with none, a new file would be open to everybody.
    const mode_t mask = ::umask(0);
    const QString path = folder.write(QStringLiteral("a.md"), "first");
    ::umask(mask);
    EXPECT_EQ(path, QDir(folder.path()).filePath(QStringLiteral("a.md")));
    EXPECT_EQ(entryAt(folder.path()).st_mode & 07777, 0700u);
    EXPECT_EQ(entryAt(path).st_mode & 07777, 0600u);
    EXPECT_EQ(readAll(path), "first");
    // A second use finds its own folder acceptable.
    EXPECT_EQ(folder.ensure(), folder.path());
}

TEST_F(PrivateTempFolderTest, RefusesALinkAFileOrAFolderOthersCanEnter)
{
    // A link to a folder that would pass on its own: the link alone is refused, and nothing lands there.
    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    ASSERT_EQ(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(elsewhere, folder.path()));
    expectRefused(QStringLiteral("is a symbolic link"));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());

    ASSERT_TRUE(QFile::remove(folder.path()));
    writeFile(folder.path(), "planted");
    expectRefused(QStringLiteral("is not a folder"));
    EXPECT_EQ(readAll(folder.path()), "planted");

    ASSERT_TRUE(QFile::remove(folder.path()));
    ASSERT_EQ(::mkdir(QFile::encodeName(folder.path()).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    expectRefused(QStringLiteral("has mode 755, not 700"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(PrivateTempFolderTest, RefusesAnotherUsersFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    ASSERT_EQ(::mkdir(QFile::encodeName(folder.path()).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), 65534, 65534), 0);
    expectRefused(QStringLiteral("belongs to another user"));
}

TEST_F(PrivateTempFolderTest, ReplacesAFileWholeAndNeverWritesThroughAPlantedLink)
{
    const QString path = folder.write(QStringLiteral("a.md"), "first");
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const ino_t firstInode = entryAt(path).st_ino;

    // A new file takes the name at once: a reader of the old one still reads it whole.
    folder.write(QStringLiteral("a.md"), "second");
    EXPECT_NE(entryAt(path).st_ino, firstInode);
    EXPECT_EQ(earlier.readAll(), "first");
    EXPECT_EQ(readAll(path), "second");

    const QString victim = base.filePath(QStringLiteral("victim"));
    writeFile(victim, "victim");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(victim, path));
    folder.write(QStringLiteral("a.md"), "third");
    EXPECT_EQ(readAll(victim), "victim");
    EXPECT_TRUE(S_ISREG(entryAt(path).st_mode));
    EXPECT_EQ(readAll(path), "third");
    // Nothing is left behind beside the file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"a.md"});
}

} // namespace
} // namespace qb
