// The moderation report route, through the application's chain and the REST client.
#include "core/data/models/moderation_report.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "support/await_task.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using ModerationRoutes = MockStack;

QByteArray reportOn(const char* kind, const QString& id, const char* reason)
{
    return QStringLiteral(R"({"target": {"kind": "%1", "id": "%2"}, "reason": "%3"})")
        .arg(QLatin1String(kind), id, QLatin1String(reason))
        .toUtf8();
}

TEST_F(ModerationRoutes, ValidatesBeforeLookingUpAndAnswersAsTheContractSays)
{
    const QString reports = QStringLiteral("/api/moderation/v1/reports");
    const QString invalid = QStringLiteral("VALIDATION_ERROR");
    const QString blockedFriend = MockSeeds::of(MockScenario::lived, time).friendsDirectory.at(6).id;
    expectAnswers({
        {"POST", reports, {}, 422, invalid, "target.kind accepts share | user"},
        {"POST", reports, reportOn("letter", "lib-001", "spam"), 422, invalid, "target.kind accepts share | user"},
        {"POST", reports, R"({"target": {"kind": "share"}, "reason": "spam"})", 422, invalid, "target.id is required"},
        {"POST", reports, reportOn("user", "", "spam"), 422, invalid, "target.id is required"},
        // An unknown target with an unknown reason is a validation error, not a missing target.
        {"POST", reports, reportOn("share", "nothing", "rude"), 422, invalid,
         "reason accepts harassment | spam | inappropriate | other"},
        {"POST", reports, R"({"target": "lib-001", "reason": "spam"})", 422, invalid,
         "Invalid type of key \"target\" — String, expected Map<String, Object?>"},
        {"POST", reports, reportOn("share", "nothing", "spam"), 404, "NOT_FOUND", "Report target not found"},
        {"POST", reports, reportOn("user", "user-gone", "spam"), 404, "NOT_FOUND", "Report target not found"},
        {"POST", reports, reportOn("user", "me", "other"), 404, "NOT_FOUND", "Report target not found"},
        {"POST", reports, reportOn("share", "lib-002", "harassment"), 201},
        {"POST", reports, reportOn("share", "lib-002", "harassment"), 201},
        // A letter the owner sent, and a friend whom the owner blocked, are still in the owner's world.
        {"POST", reports, reportOn("share", "sent-001", "inappropriate"), 201},
        {"POST", reports, reportOn("user", blockedFriend, "spam"), 201},
        {"GET", reports, {}, 404, "MOCK_NO_ROUTE", "Mock backend has no route for GET /api/moderation/v1/reports"},
    });
}

TEST_F(ModerationRoutes, EveryReportIsFiledAnewWithItsTargetAndReason)
{
    const ModerationReport first = awaitTask(api.reportContent(ReportTargetKind::share, ReportReason::spam, "lib-002"));
    const ModerationReport again = awaitTask(api.reportContent(ReportTargetKind::share, ReportReason::spam, "lib-002"));
    EXPECT_EQ(first, (ModerationReport{
                         "rep-1", {ReportTargetKind::share, "lib-002"}, ReportReason::spam, time.now().toLocal()}));
    EXPECT_EQ(again.id, "rep-2");
    EXPECT_EQ(again.target, first.target);
}

} // namespace
} // namespace qb
