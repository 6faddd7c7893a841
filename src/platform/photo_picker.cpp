#include "platform/photo_picker.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QPointer>

namespace qb {

PhotoPicker& PhotoPicker::fallback()
{
    static DesktopPhotoPicker picker;
    return picker;
}

QCoro::Task<std::optional<QByteArray>> DesktopPhotoPicker::pick(QWidget* parent)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.gif *.bmp *.heic)"));
    dialog->open();
    // A local: g++ 12 destroys temporaries inside a co_await expression twice.
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const std::optional<int> result = co_await std::move(finished);
    if (!dialog || !result || *result != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        co_return std::nullopt;
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    co_return file.readAll();
}

} // namespace qb
