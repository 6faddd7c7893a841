#pragma once

#include "platform/photo_picker.h"

#include <QList>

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

} // namespace qb
