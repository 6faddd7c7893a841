/*
 * Puts a report card into a sheet and waits for the sheet to close, dropping its answer.
 */
#include "core/widgets/moderation/report_sheet.h"

#include "core/widgets/moderation/report_card.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"

namespace qb {

QCoro::Task<> showReportSheet(QWidget* from, ReportTargetKind kind, QString name, QString id, OnBlock onBlock)
{
    // The builder holds its own copies of the arguments. It ignores the callback it is given,
    // since the card ends the flow through completeSheetFlow.
    std::function<QWidget*(std::function<void(bool)>)> build = [kind, name, id,
                                                                onBlock](std::function<void(bool)>) -> QWidget* {
        return new AppSheetBody(false, {24, 24, 24, 24}, new ReportCard(kind, id, name, onBlock));
    };
    co_await showAppSheet<bool>(from, std::move(build));
}

} // namespace qb
