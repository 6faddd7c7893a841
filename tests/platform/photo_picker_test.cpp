// The desktop photo picker through its real file dialog, answered from a timer as a user would.
#include "platform/photo_picker.h"
#include "support/await_task.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Gives each test its own folder, a picker with default limits, and a parent widget under which a
// dialog left behind could be found.
class DesktopPhotoPickerTest : public ::testing::Test {
protected:
    // Picks with the dialog answered by `answer` as soon as it shows.
    std::optional<QByteArray> pickAnswering(DesktopPhotoPicker& picker, std::function<void(QFileDialog&)> answer)
    {
        // Queued before the pick, because awaitTask() returns only once the dialog is answered.
        // The timer fires when the event loop runs inside that wait, with the dialog already open.
        QTimer::singleShot(0, [answer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // A dialog answered earlier may still exist until its deferred deletion, so hidden
                // ones are passed over.
                if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                    answer(*dialog);
            }
        });
        return awaitTask(picker.pick(&parent));
    }
    // Writes the bytes into the test's folder and returns the path. The file closes on return,
    // which flushes it before a picker reads it. ASSERT_TRUE cannot be used here, since it needs a
    // function that returns void.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // Chooses `path` and presses Open.
    static std::function<void(QFileDialog&)> opening(QString path)
    {
        return [path](QFileDialog& dialog) {
            dialog.selectFile(path);
            // QFileDialog makes accept() protected while QDialog has it public. The call is
            // virtual, so the cast changes the access and still runs the file dialog's version.
            static_cast<QDialog&>(dialog).accept();
        };
    }

    QTemporaryDir dir;
    QWidget parent;
    DesktopPhotoPicker picker;
};

TEST_F(DesktopPhotoPickerTest, OpenGivesTheFilesBytesAndCancelNone)
{
    const QByteArray bytes("\xFF\xD8\xFF\xE0 a photo's bytes");
    const QString path = file(QStringLiteral("photo.jpg"), bytes);
    EXPECT_EQ(pickAnswering(picker, opening(path)), bytes);
    EXPECT_EQ(pickAnswering(picker, [](QFileDialog& dialog) { dialog.reject(); }), std::nullopt);
    EXPECT_EQ(pickAnswering(picker, [](QFileDialog& dialog) { dialog.close(); }), std::nullopt);
    // Objects given to deleteLater() go only when this event is delivered, so it is delivered by
    // hand before looking for leftovers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(parent.findChildren<QFileDialog*>().isEmpty()) << "each dialog goes once answered";
}

TEST_F(DesktopPhotoPickerTest, AFileThatCannotBeUsedIsAFailureNotACancel)
{
    // With a bound of 16 bytes, a file of 17 fails and the one of 16 at the end of the test still
    // loads.
    DesktopPhotoPicker small({.fileBytes = 16});
    struct Case {
        const char* name;
        DesktopPhotoPicker* picker;
        std::function<void(QFileDialog&)> answer;
        const char* error;
    };
    const QString gone = file(QStringLiteral("gone.png"), "x");
    const Case cases[] = {
        {"larger than the bound", &small, opening(file(QStringLiteral("large.png"), QByteArray(17, 'x'))),
         "PhotoPickError: larger than 16 bytes"},
        {"gone once chosen", &picker,
         [gone](QFileDialog& dialog) {
             // The file is selected while it exists and removed before the dialog closes. accept()
             // would check for the file and keep the dialog open, so done() closes it as accepted
             // without that check.
             dialog.selectFile(gone);
             QFile::remove(gone);
             static_cast<QDialog&>(dialog).done(QDialog::Accepted);
         },
         "PhotoPickError: the file is gone"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        try {
            pickAnswering(*each.picker, each.answer);
            // ADD_FAILURE() notes the missing exception and lets the remaining cases run, where
            // FAIL() would leave the test.
            ADD_FAILURE() << "no failure";
        } catch (const PhotoPickError& error) {
            EXPECT_EQ(error.toString(), each.error);
        }
    }
    // The bound holds at its edge.
    EXPECT_EQ(pickAnswering(small, opening(file(QStringLiteral("edge.png"), QByteArray(16, 'x')))),
              QByteArray(16, 'x'));
}

TEST_F(DesktopPhotoPickerTest, OffersExactlyThePhotoFormatsThisBuildDecodes)
{
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    const QList<QByteArray> formats = PhotoPicker::formats();
    for (const QByteArray& format : formats)
        EXPECT_TRUE(supported.contains(format)) << format.toStdString();
    for (const char* format : {"jpg", "jpeg", "png"})
        EXPECT_TRUE(formats.contains(format)) << format;
    // These stay out even where the build has a plugin that reads them.
    for (const char* format : {"svg", "svgz", "ico", "xpm"})
        EXPECT_FALSE(formats.contains(format)) << format;

    QStringList filters;
    pickAnswering(picker, [&filters](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        dialog.reject();
    });
    ASSERT_EQ(filters.size(), 1);
    // A pattern follows either the opening bracket or a space, as in "(*.png *.jpg)".
    for (const QByteArray& format : formats)
        EXPECT_TRUE(filters.first().contains(QStringLiteral(" *.") + QString::fromLatin1(format)) ||
                    filters.first().contains(QStringLiteral("(*.") + QString::fromLatin1(format)))
            << format.toStdString();
    // As many patterns as formats, so the filter offers nothing beyond the list checked above.
    EXPECT_EQ(filters.first().count(QStringLiteral("*.")), formats.size());
}

} // namespace
} // namespace qb
