#pragma once

#include "core/utils/process_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <optional>

class QWidget;

namespace qb {

// Asks the user for one image file and gives its bytes, or none when they cancel or the file cannot be
// read. The dialog is window-modal over `parent`'s window.
class PhotoPicker : public ProcessService<PhotoPicker> {
public:
    virtual ~PhotoPicker() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> pick(QWidget* parent) = 0;

    static PhotoPicker& fallback();
};

// The desktop's file dialog with an image filter.
class DesktopPhotoPicker final : public PhotoPicker {
public:
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pick(QWidget* parent) override;
};

} // namespace qb
