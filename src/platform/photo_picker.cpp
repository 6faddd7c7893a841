#include "platform/photo_picker.h"

#include "core/utils/async/in_pool.h"
#include "core/utils/async/shared_result.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

namespace qb {

namespace {

// What reading a picked file gave: its bytes, or why it cannot be used.
struct PickedFile {
    QByteArray bytes = {};
    QString refusal = {};
};

PickedFile readPicked(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {.refusal = QStringLiteral("the file is gone")};
    // A pipe or a device could block the worker for good, and is no photo.
    if (!info.isFile())
        return {.refusal = QStringLiteral("not a regular file")};
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(limit);
    if (info.size() > limit)
        return {.refusal = tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.refusal = QStringLiteral("the file cannot be read: ") + file.errorString()};
    // It may have grown since it was measured.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return {.refusal = QStringLiteral("the file cannot be read: ") + file.errorString()};
    if (bytes.size() > limit)
        return {.refusal = tooLarge};
    return {.bytes = std::move(bytes)};
}

QString nameFilter(const QList<QByteArray>& formats)
{
    QStringList patterns;
    for (const QByteArray& format : formats)
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

PhotoPicker& PhotoPicker::fallback()
{
    static DesktopPhotoPicker picker;
    return picker;
}

QList<QByteArray> PhotoPicker::formats()
{
    // Photos only: an SVG or an icon is no photo, and an SVG renders at whatever size it names.
    static const QList<QByteArray> photos = {"jpg", "jpeg", "png", "webp", "gif", "bmp", "tif", "tiff", "heic", "heif"};
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    QList<QByteArray> formats;
    for (const QByteArray& format : photos) {
        if (supported.contains(format))
            formats.append(format);
    }
    return formats;
}

QCoro::Task<std::optional<QByteArray>> DesktopPhotoPicker::pick(QWidget* parent)
{
    const qint64 limit = _limits.fileBytes;
    auto* dialog = new QFileDialog(parent ? parent->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(nameFilter(formats()));
    // Not WA_DeleteOnClose: the deferred delete it posts on closing comes before any queued wake-up that
    // has the dialog as its context, and takes that wake-up with it. The answer is taken in the signal
    // itself; a dialog that goes with its window answers none.
    const auto chosen = SharedResult<std::optional<QString>>::create();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen](int result) {
        const QStringList files = dialog->selectedFiles();
        dialog->deleteLater();
        chosen->resolve(result == QDialog::Accepted && !files.isEmpty() ? std::optional(files.first()) : std::nullopt);
    });
    QObject::connect(dialog, &QObject::destroyed, [chosen] { chosen->resolve(std::nullopt); });
    dialog->open();
    const std::optional<QString> path = co_await *chosen;
    if (!path)
        co_return std::nullopt;
    auto read = [path = *path, limit] { return readPicked(path, limit); };
    // A local: g++ 12 destroys temporaries inside a co_await expression twice.
    auto reading = inPool(std::move(read));
    PickedFile picked = co_await std::move(reading);
    if (!picked.refusal.isEmpty())
        throw PhotoPickError(picked.refusal);
    co_return std::move(picked.bytes);
}

} // namespace qb
