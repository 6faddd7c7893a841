#pragma once

#include "core/utils/process_service.h"
#include "json/app_exception.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <optional>

class QWidget;

namespace qb {

// A picked file that cannot be used: it cannot be read, or it is too large to be a photo.
class PhotoPickError : public AppException {
public:
    explicit PhotoPickError(QString message) : _message(std::move(message)) {}

    // "PhotoPickError: <message>"
    QString toString() const override { return QStringLiteral("PhotoPickError: ") + _message; }

private:
    QString _message;
};

// Asks the user for one image file and gives its bytes, or none when they cancel. Throws PhotoPickError
// when the chosen file cannot be read or is larger than a photo may be. The dialog is window-modal over
// `parent`'s window.
class PhotoPicker : public ProcessService<PhotoPicker> {
public:
    virtual ~PhotoPicker() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> pick(QWidget* parent) = 0;

    static PhotoPicker& fallback();
    // The image formats a photo may come in that this build decodes: what the dialog offers, and all that
    // decoding a picked file accepts.
    static QList<QByteArray> formats();
};

struct PhotoPickerLimits {
    // A larger file is refused before it is read.
    qint64 fileBytes = 50 * 1024 * 1024;
};

// The desktop's file dialog, filtered to the formats above; the file is read on the worker pool.
class DesktopPhotoPicker final : public PhotoPicker {
public:
    using Limits = PhotoPickerLimits;

    explicit DesktopPhotoPicker(Limits limits = {}) : _limits(limits) {}

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pick(QWidget* parent) override;

private:
    Limits _limits;
};

} // namespace qb
