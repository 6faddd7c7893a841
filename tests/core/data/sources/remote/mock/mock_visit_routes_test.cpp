// The visit route, through the application's chain and the REST client.
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/visit_surface.h"
#include "support/await_task.h"
#include "support/ids_of.h"
#include "support/mock/mock_stack.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

using VisitRoutes = MockStack;

TEST_F(VisitRoutes, KnowsOnlyTheLibraryAndMailSurfaces)
{
    const QString visits = QStringLiteral("/api/visits/v1/");
    expectAnswers({
        {"PUT", visits + "library", {}, 204},
        {"PUT", visits + "mail/", {}, 204},
        {"PUT", visits + "Library", {}, 404, "NOT_FOUND", "Unknown visit surface"},
        {"PUT", visits + "inbox", {}, 404, "NOT_FOUND", "Unknown visit surface"},
        {"GET",
         visits + "library",
         {},
         404,
         "MOCK_NO_ROUTE",
         "Mock backend has no route for GET /api/visits/v1/library"},
    });
}

// The library read belongs to another family of routes; the world reads the library here.
TEST_F(VisitRoutes, ALibraryVisitBringsTheNextTwoSharesWithTheNextRead)
{
    const QStringList before = idsOf(world().library());
    awaitTask(api.markVisited(VisitSurface::library));
    awaitTask(api.markVisited(VisitSurface::library)); // a second visit arms the same single event
    const QStringList after = idsOf(world().library());

    QStringList arrived = after;
    for (const QString& id : before)
        arrived.removeOne(id);
    arrived.sort();
    EXPECT_EQ(arrived, (QStringList{"lib-sim-001", "lib-sim-002"}));
    EXPECT_EQ(idsOf(world().library()), after);
}

} // namespace
} // namespace qb
