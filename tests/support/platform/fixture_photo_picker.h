#pragma once

#include "platform/photo_picker.h"

#include <QColor>
#include <QList>
#include <QSize>

namespace qb {

// Answers each pick with the next queued fixture (none once they run out, as a cancelled dialog does)
// and counts the picks.
class FixturePhotoPicker final : public PhotoPicker {
public:
    QList<std::optional<QByteArray>> answers;
    int picks() const { return _picks; }

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pick(QWidget* parent) override;

private:
    int _picks = 0;
};

// A photo as a picker hands it over: a JPEG of `size` filled with `color`.
QByteArray jpegOf(QSize size, QColor color);

} // namespace qb
