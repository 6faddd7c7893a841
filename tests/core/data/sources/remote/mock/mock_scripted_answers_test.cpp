// Scripted answers in place of the mock back end's, as feature tests use them.
#include "core/data/models/user_profile.h"
#include "features/profile/models/update_profile_request.h"
#include "support/failure_of.h"
#include "support/http/problem_answer.h"
#include "support/mock/mock_stack.h"

#include <QRegularExpression>

namespace qb {
namespace {

class ScriptedOverMock : public MockStack {
protected:
    static constexpr auto kPath = "/api/users/v1";

    // What renaming the profile to `name` came to: "ok", or the failure's kind.
    QString rename(const QString& name)
    {
        const QString outcome = failureOf(api.updateProfile({.name = name}));
        return outcome == QStringLiteral("no failure")
                   ? QStringLiteral("ok")
                   : outcome.section(QRegularExpression(QStringLiteral("[(:]")), 0, 0);
    }
};

TEST_F(ScriptedOverMock, ScriptedRepliesReachTheClientAndLeaveTheBackEndUntouched)
{
    const QString seeded = world().me().name;
    struct Step {
        std::function<void()> arrange;
        QString outcome;
        bool reachesBackEnd;
    };
    const std::vector<Step> steps = {
        {[this] { script("PATCH", kPath, 409, problem(409, "USERNAME_TAKEN")); }, "ApiError", false},
        {{}, "ok", true},
        {[this] { script("PATCH", kPath, 422, problem(422, "VALIDATION_ERROR"), Times::untilRemoved); }, "ApiError",
         false},
        {{}, "ApiError", false},
        {[this] { unscript("PATCH", kPath); }, "ok", true},
        {[this] { scriptTransportError("PATCH", kPath); }, "TransportError", false},
        {{}, "ok", true},
    };
    for (size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(index);
        if (steps[index].arrange)
            steps[index].arrange();
        const QString name = QStringLiteral("Name %1").arg(index);
        const QString before = world().me().name;
        EXPECT_EQ(rename(name), steps[index].outcome);
        EXPECT_EQ(world().me().name, steps[index].reachesBackEnd ? name : before);
    }
    EXPECT_NE(world().me().name, seeded);
    EXPECT_EQ(sentTo("PATCH", kPath), int(steps.size()));
}

TEST_F(ScriptedOverMock, AScriptedBodyIsWhatTheClientReads)
{
    UserProfile other = world().me();
    other.name = QStringLiteral("Scripted");
    script("PATCH", kPath, 200, QByteArray::fromStdString(other.toJson().dump()));

    const std::optional<UserProfile> answered = awaitTask(api.updateProfile({.name = QStringLiteral("Sent")}));

    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->name, "Scripted");
    EXPECT_NE(world().me().name, "Sent");
}

} // namespace
} // namespace qb
