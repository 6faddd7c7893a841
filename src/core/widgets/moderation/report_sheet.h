#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

class QWidget;

namespace qb {

enum class ReportTargetKind;

// What blocking the reported person does; true when they were blocked.
using OnBlock = std::function<QCoro::Task<bool>()>;

// Opens the report sheet for a letter (kind share: the letter's id and its sender's name) or a person
// (kind user: their id and name). A reason sends the report; once it is sent, `onBlock`, when given, is
// offered. The task ends when the sheet closes.
[[nodiscard]] QCoro::Task<> showReportSheet(QWidget* from, ReportTargetKind kind, QString name, QString id,
                                            OnBlock onBlock = {});

} // namespace qb
