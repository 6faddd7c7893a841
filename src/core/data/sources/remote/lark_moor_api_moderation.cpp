// Moderation reports and visit marks.
#include "core/data/models/moderation_report.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/visit_surface.h"

#include "core/data/sources/remote/rest_core.h"

namespace qb {

QCoro::Task<ModerationReport> LarkMoorAPI::reportContent(ReportTargetKind kind, ReportReason reason,
                                                         QString targetId) const
{
    JsonValue body = jsonMember("target", ReportTarget{kind, targetId}.toJson());
    body["reason"] = toName(reason).toStdString();
    co_return co_await _core->fetch<ModerationReport>(QStringLiteral("POST"), QStringLiteral("/moderation/v1/reports"),
                                                      ModerationReport::fromJson, body);
}

QCoro::Task<> LarkMoorAPI::markVisited(VisitSurface surface) const
{
    co_await _send(QStringLiteral("PUT"), QStringLiteral("/visits/v1/") + toName(surface));
}

} // namespace qb
