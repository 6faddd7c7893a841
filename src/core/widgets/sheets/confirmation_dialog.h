#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace qb {

// Asks before an irreversible step: true for the confirming button, false for the cancelling one, nothing
// when the dialog is dismissed (barrier, Escape) or its opener goes away.
[[nodiscard]] QCoro::Task<std::optional<bool>> showConfirmationDialog(QWidget* from, QString title, QString message,
                                                                      QString confirmLabel, QString cancelLabel);

} // namespace qb
