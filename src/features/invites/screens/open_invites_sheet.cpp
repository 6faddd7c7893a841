#include "features/invites/screens/open_invites_sheet.h"

#include "core/utils/async/spawn_detached.h"
#include "core/widgets/sheets/app_sheet.h"

namespace qb {

void openInvitesSheet(QWidget* context, std::optional<InviteDoor>, std::function<void()>)
{
    std::function<QWidget*(std::function<void(bool)>)> build = [](std::function<void(bool)>) {
        auto* card = new QWidget;
        card->setFixedHeight(320);
        card->setAccessibleName(QStringLiteral("Invites"));
        return card;
    };
    QCoro::Task<std::optional<bool>> shown = showAppSheet<bool>(context, std::move(build));
    spawnDetached(
        [](QCoro::Task<std::optional<bool>> sheet) -> QCoro::Task<> { co_await std::move(sheet); }(std::move(shown)),
        QStringLiteral("invites sheet"));
}

} // namespace qb
