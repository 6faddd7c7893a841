// The invites controller over the mock back end's lived world, through the whole chain.
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "features/mail/models/correspondents_response.h"
#include "invites_stack.h"
#include "support/ids_of.h"
#include "support/qt_printers.h"

namespace qb {
namespace {

const QString kInvites = QStringLiteral("/api/invites/v1");

QCoro::Task<qsizetype> friendCount(LarkMoorAPI& api)
{
    qsizetype friends = -1;
    QCORO_FOREACH(const CorrespondentsResponse& book, api.watchCorrespondents(true))
    {
        friends = book.friends.size();
    }
    co_return friends;
}

class InvitesController : public InvitesStack {
protected:
    PendingInvite created(std::optional<qint64> usageLimit = std::nullopt)
    {
        const std::optional<PendingInvite> invite = awaitTask(controller->create(usageLimit));
        if (!invite)
            throw std::logic_error("the invite was not created");
        return *invite;
    }
    QByteArray lastBodySentTo(const QString& method, const QString& path) const
    {
        QByteArray body;
        for (const HttpRequest& sent : received()) {
            if (sent.method == method && sent.url.path() == path)
                body = sent.body;
        }
        return body;
    }

    std::shared_ptr<InvitesStateController> controller = makeController<InvitesStateController>(sharedApi());
};

TEST_F(InvitesController, LoadsTheListOfALivedWorld)
{
    awaitTask(controller->load());
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_TRUE(controller->state().invites.isEmpty());
    EXPECT_EQ(controller->state().error, nullptr);
    EXPECT_TRUE(log.contains("[InvitesStateController] Loaded 0 invites"));
}

TEST_F(InvitesController, CreatesWithTheLimitWhenThereIsOneAndAppendsTheInvite)
{
    awaitTask(controller->load());
    const PendingInvite limited = created(5);
    EXPECT_EQ(lastBodySentTo("POST", kInvites), R"({"usageLimit":5})");
    EXPECT_EQ(limited.usageLimit, 5);
    EXPECT_TRUE(log.contains("[InvitesStateController] Created invite: " + limited.id));

    // isCreating marks exactly the time the request runs.
    delays.hold = true;
    auto creating = controller->create(std::nullopt);
    time.flush();
    EXPECT_TRUE(controller->state().isCreating);
    EXPECT_EQ(controller->state().invites.size(), 1);
    delays.hold = false;
    delays.endAll();
    const std::optional<PendingInvite> open = awaitTask(std::move(creating));
    ASSERT_TRUE(open);
    EXPECT_EQ(lastBodySentTo("POST", kInvites), "{}");
    EXPECT_EQ(open->usageLimit, std::nullopt);
    EXPECT_FALSE(controller->state().isCreating);
    EXPECT_EQ(idsOf(controller->state().invites), QStringList({limited.id, open->id}));
}

TEST_F(InvitesController, RevokesOnceAndThenAnswersFalseKeepingTheList)
{
    awaitTask(controller->load());
    const PendingInvite first = created();
    const PendingInvite second = created(2);

    delays.hold = true;
    auto revoking = controller->revoke(first.id);
    time.flush();
    EXPECT_EQ(controller->state().revokingId, first.id);
    delays.hold = false;
    delays.endAll();
    EXPECT_TRUE(awaitTask(std::move(revoking)));
    EXPECT_EQ(idsOf(controller->state().invites), QStringList{second.id});
    EXPECT_EQ(controller->state().revokingId, std::nullopt);
    EXPECT_TRUE(log.contains("[InvitesStateController] Revoked invite: " + first.id));

    // The back end no longer knows it: 404.
    EXPECT_FALSE(awaitTask(controller->revoke(first.id)));
    EXPECT_EQ(idsOf(controller->state().invites), QStringList{second.id});
    EXPECT_EQ(controller->state().revokingId, std::nullopt);
    EXPECT_EQ(sentTo("DELETE", kInvites + "/" + first.id), 2);
}

TEST_F(InvitesController, AcceptingMakesAFriendAndAFailedAcceptIsKeptWhereAFailedCreateIsNot)
{
    const qsizetype before = awaitTask(friendCount(api));
    EXPECT_TRUE(awaitTask(controller->accept(QStringLiteral("tok-mia-42"))));
    EXPECT_EQ(awaitTask(friendCount(api)), before + 1);
    EXPECT_TRUE(log.contains("[InvitesStateController] Accepted invite"));
    EXPECT_EQ(controller->state().error, nullptr);

    script("POST", kInvites + "/accept", 409,
           R"({"type":"about:blank","status":409,"code":"CONFLICT","detail":"Invite used up"})");
    EXPECT_FALSE(awaitTask(controller->accept(QStringLiteral("tok-used-up"))));
    const std::exception_ptr refused = controller->state().error;
    ASSERT_NE(errorAs<ApiError>(refused), nullptr);
    EXPECT_EQ(errorAs<ApiError>(refused)->status, 409);
    EXPECT_TRUE(controller->state().invites.isEmpty());

    script("POST", kInvites, 500);
    EXPECT_FALSE(awaitTask(controller->create(3)).has_value());
    EXPECT_FALSE(controller->state().isCreating);
    EXPECT_EQ(controller->state().error, refused);

    // Invite links and tokens never reach the log through this controller.
    const PendingInvite invite = created();
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("tok-"))) << line.toStdString();
        EXPECT_FALSE(line.contains(invite.link)) << line.toStdString();
    }
}

TEST_F(InvitesController, RefreshTakesTheStoredListOnlyWhileNoneIsHeld)
{
    // The store holds one invite the controller has not seen.
    awaitTask(api.createInvite(3));
    awaitTask(controller->refresh());
    ASSERT_EQ(controller->state().invites.size(), 1);
    auto other = makeController<InvitesStateController>(sharedApi());

    delays.hold = true;
    auto refreshing = other->refresh();
    waitFor(other, [](const InvitesState& state) { return state.invites.size() == 1; });
    EXPECT_FALSE(delays.pending().isEmpty()) << "the stored answer came while the network was held";
    delays.hold = false;
    delays.endAll();
    awaitTask(std::move(refreshing));

    // Held invites: only the back end's answer counts, so a stale stored list never shows.
    created();
    QList<qsizetype> seen;
    QObject::connect(controller.get(), &ControllerBase::stateChanged,
                     [&] { seen.append(controller->state().invites.size()); });
    awaitTask(controller->refresh());
    EXPECT_TRUE(log.contains("[LarkMoorAPI] WATCH /invites/v1 (fresh)"));
    EXPECT_FALSE(seen.contains(1));
    EXPECT_EQ(controller->state().invites.size(), 2);
}

TEST_F(InvitesController, FailuresKeepTheListAndOnlyAFirstLoadEndsInFailure)
{
    script("GET", kInvites, 403);
    awaitTask(controller->load());
    EXPECT_EQ(controller->state().stateType, StateType::failure);
    EXPECT_NE(controller->state().error, nullptr);

    awaitTask(controller->load());
    created();
    ASSERT_EQ(controller->state().invites.size(), 1);

    script("GET", kInvites, 403);
    EXPECT_THROW(awaitTask(controller->refresh()), AppException);
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_EQ(controller->state().invites.size(), 1);
    EXPECT_NE(controller->state().error, nullptr);

    // A load whose stored answer is gone fails at the back end, and keeps what is shown.
    awaitTask(cache->clear());
    script("GET", kInvites, 403);
    awaitTask(controller->load());
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_EQ(controller->state().invites.size(), 1);
    EXPECT_NE(controller->state().error, nullptr);
}

} // namespace
} // namespace qb
