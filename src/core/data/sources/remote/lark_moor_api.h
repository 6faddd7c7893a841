#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "json/json_type.h"

#include <QByteArray>
#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QList>
#include <QUrl>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qb {

class HttpFactory;
class Media;
class RestCore;
struct AvatarUploadUrl;
struct BlockedUser;
struct ComposerSubmission;
struct ConversationItem;
struct CorrespondentsResponse;
struct IntrospectResponse;
struct LastfmConnection;
struct LastfmRecentTrack;
struct LibraryShare;
struct ModerationReport;
struct PendingInvite;
struct Platform;
struct PreviousSend;
struct SendResult;
struct TrackSearchResult;
struct UpdateProfileRequest;
struct UserProfile;
enum class Reaction;
enum class ReportReason;
enum class ReportTargetKind;
enum class VisitSurface;

struct LarkMoorAPILimits {
    // The avatar upload is aborted when its answer head, or the next chunk of its body, takes longer.
    std::chrono::milliseconds uploadStall{90'000};
    // A list whose pages keep naming fresh cursors fails after this many pages.
    int maxPages = 10'000;
};

// The typed client of the REST back end: one method per endpoint. Paths are relative to the base URL
// (ending in "/api"); every call but the avatar upload goes through the factory's "larkmoor" client and
// its global chain, which does the caching, de-duplication, retries and authorisation. Watches yield at
// most two complete lists (the stored one, then the revalidated one when it differs); `fresh` keeps
// only lists whose first page came from the back end. Ids travel as one path segment each.
//
//   QCORO_FOREACH(const CorrespondentsResponse& book, api.watchCorrespondents()) { … }
//   const LibraryShare share = co_await api.updateShare(id, /*archived*/ true);
//
// Lives for the whole process; it must outlive the calls and watches it starts.
class LarkMoorAPI {
public:
    using Limits = LarkMoorAPILimits;
    // Returns true once the caller no longer wants the answer.
    using AbandonCheck = std::function<bool()>;

    // The waits between the fetches of a media item that is still being resolved (20.3 s in all).
    static constexpr std::array<std::chrono::milliseconds, 7> mediaPollWaits{
        std::chrono::milliseconds(500),  std::chrono::milliseconds(800),  std::chrono::milliseconds(1000),
        std::chrono::milliseconds(2000), std::chrono::milliseconds(3000), std::chrono::milliseconds(5000),
        std::chrono::milliseconds(8000)};

    // `baseUrl` and the factory come from the start-up settings; nothing is sent here.
    LarkMoorAPI(std::shared_ptr<HttpFactory> factory, QString baseUrl, Clock& clock = Clock::current(),
                Sleeper& sleeper = Sleeper::current(), Limits limits = {});
    ~LarkMoorAPI();

    // Mail and people
    [[nodiscard]] QCoro::AsyncGenerator<CorrespondentsResponse> watchCorrespondents(bool fresh = false) const;
    [[nodiscard]] QCoro::AsyncGenerator<QList<ConversationItem>> watchConversation(QString correspondentId,
                                                                                   bool fresh = false) const;
    [[nodiscard]] QCoro::Task<> setCorrespondentPinned(QString correspondentId, bool pinned) const;
    [[nodiscard]] QCoro::AsyncGenerator<QList<BlockedUser>> watchBlocks() const;
    [[nodiscard]] QCoro::Task<BlockedUser> blockUser(QString userId) const;
    [[nodiscard]] QCoro::Task<> unblockUser(QString userId) const;

    // Library and letters
    [[nodiscard]] QCoro::AsyncGenerator<QList<LibraryShare>> watchLibrary(bool archived = false,
                                                                          bool fresh = false) const;
    [[nodiscard]] QCoro::Task<LibraryShare> updateShare(QString shareId, std::optional<bool> archived = std::nullopt,
                                                        std::optional<bool> listened = std::nullopt) const;
    [[nodiscard]] QCoro::Task<LibraryShare> reactToShare(QString shareId, Reaction reaction,
                                                         std::optional<QString> message = std::nullopt) const;
    [[nodiscard]] QCoro::Task<LibraryShare> resetShareReaction(QString shareId) const;
    [[nodiscard]] QCoro::Task<SendResult> sendShares(ComposerSubmission submission) const;

    // Media and catalog
    [[nodiscard]] QCoro::Task<Media> resolveMediaUrl(QString link) const;
    // Past the response store.
    [[nodiscard]] QCoro::Task<Media> getMedia(QString mediaId) const;
    // The media once it is no longer pending, polled on `mediaPollWaits`; the last one known when the
    // caller abandons it or the waits run out.
    [[nodiscard]] QCoro::Task<Media> awaitMediaReady(Media media, AbandonCheck abandoned) const;
    [[nodiscard]] QCoro::AsyncGenerator<QList<PreviousSend>> watchMediaSends(QString mediaId) const;
    // The first page's hits only, past the response store.
    [[nodiscard]] QCoro::Task<QList<TrackSearchResult>> searchTracks(QString query) const;
    [[nodiscard]] QCoro::AsyncGenerator<QList<Platform>> watchPlatforms() const;
    // The first list of watchPlatforms; a revalidation still updates the store but yields nothing here.
    [[nodiscard]] QCoro::Task<QList<Platform>> getPlatforms() const;

    // Account, sign-in and push notifications
    // Nothing when the back end answers without a body.
    [[nodiscard]] QCoro::Task<std::optional<UserProfile>> updateProfile(UpdateProfileRequest request) const;
    [[nodiscard]] QCoro::Task<> deleteAccount() const;
    [[nodiscard]] QCoro::Task<AvatarUploadUrl> getAvatarUploadUrl() const;
    // PUT to the presigned URL itself, outside the base URL and the global chain: no token, no retries.
    // Only to https (http on a loopback host); anything else fails with UnsafeUrlException before a byte
    // is sent. Errors name the URL without its query, which is a short-lived credential.
    [[nodiscard]] QCoro::Task<> uploadAvatarToPresignedUrl(QByteArray bytes, QString uploadUrl) const;
    [[nodiscard]] QCoro::Task<IntrospectResponse> authIntrospect() const;
    [[nodiscard]] QCoro::Task<> authRegister() const;
    // Registers once when the back end does not know the user yet, then introspects again.
    [[nodiscard]] QCoro::Task<IntrospectResponse> authIntrospectWithAutoRegister() const;
    [[nodiscard]] QCoro::Task<> registerFcmToken(QString platform, QString token) const;
    [[nodiscard]] QCoro::Task<> deleteFcmToken(QString token) const;

    // Invites
    [[nodiscard]] QCoro::AsyncGenerator<QList<PendingInvite>> watchPendingInvites(bool fresh = false) const;
    [[nodiscard]] QCoro::Task<PendingInvite> createInvite(std::optional<qint64> usageLimit = std::nullopt) const;
    [[nodiscard]] QCoro::Task<> revokeInvite(QString inviteId) const;
    [[nodiscard]] QCoro::Task<> acceptInvite(QString token) const;

    // Last.fm
    [[nodiscard]] QCoro::AsyncGenerator<LastfmConnection> watchLastfmConnection() const;
    [[nodiscard]] QCoro::AsyncGenerator<QList<LastfmRecentTrack>> watchLastfmRecentTracks() const;
    // The page to open in the browser; an answer whose "authUrl" is not http or https is malformed.
    [[nodiscard]] QCoro::Task<QUrl> startLastfmAuth() const;
    [[nodiscard]] QCoro::Task<LastfmConnection> completeLastfmAuth() const;
    [[nodiscard]] QCoro::Task<> disconnectLastfm() const;

    // Moderation and visits
    [[nodiscard]] QCoro::Task<ModerationReport> reportContent(ReportTargetKind kind, ReportReason reason,
                                                              QString targetId) const;
    [[nodiscard]] QCoro::Task<> markVisited(VisitSurface surface) const;

private:
    // Calls whose answer body, if any, is decoded but not read into a model.
    [[nodiscard]] QCoro::Task<> _send(QString method, QString path, std::optional<JsonValue> body = {}) const;

    std::shared_ptr<const RestCore> _core;
    std::shared_ptr<HttpFactory> _factory;
    Clock& _clock;
    Sleeper& _sleeper;
    Limits _limits;
};

} // namespace qb
