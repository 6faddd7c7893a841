/*
 * Turns raw bytes into calls on the app's readers, its mock back end and its note field, one
 * function for each way in, and files the functions by name. A caller looks a name up in the map
 * that entries() returns and hands the function found there its input. Each function shapes the
 * bytes as its target expects them: a UTF-8 string, a JSON body, a request or a list of choices.
 * What the targets return is dropped, except that the note field is compared with a stock editor,
 * and a difference aborts the process.
 */
#include "fuzz_entries.h"

#include "core/app/links/invite_link.h"
#include "core/data/models/auth_check_response.h"
#include "core/data/models/blocked_user.h"
#include "core/data/models/correspondent_ref.h"
#include "core/data/models/lastfm_connection.h"
#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/media.h"
#include "core/data/models/media_link.h"
#include "core/data/models/moderation_report.h"
#include "core/data/models/platform.h"
#include "core/data/models/reply_reference.h"
#include "core/data/models/report_target.h"
#include "core/data/models/timestamp.h"
#include "core/data/models/track_search_result.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/data/sources/remote/rest_core.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/errors/api_error.h"
#include "features/auth/data/desktop_session.h"
#include "features/auth/data/provider_credential.h"
#include "features/composer/models/composer_submission.h"
#include "features/composer/models/previous_send.h"
#include "features/composer/models/send_result.h"
#include "features/invites/models/invite_letter.h"
#include "features/invites/models/pending_invite.h"
#include "features/library/models/library_share.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondent.h"
#include "features/mail/models/correspondent_event.h"
#include "features/mail/models/correspondent_stats.h"
#include "features/profile/models/avatar_upload_url.h"
#include "http_middleware/json_answer.h"
#include "plain_editor_pair.h"
#include "json/argument_error.h"
#include "json/json_decode.h"

#include <QCoroTask>
#include <QUrlQuery>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace qb::fuzz {

namespace {

using Reader = void (*)(const JsonValue&);

// Gives each model's fromJson the same plain signature, whatever it returns, so that readers of
// unrelated models fit in one array.
template <class M> void readAs(const JsonValue& json)
{
    (void)M::fromJson(json);
}

// Every model reader the REST client hands answers to; the first input byte picks one.
constexpr std::array<Reader, 27> kModelReaders{
    readAs<DesktopSession>,
    readAs<ComposerSubmission>,
    readAs<PreviousSend>,
    readAs<SendResult>,
    readAs<LibraryShare>,
    readAs<AvatarUploadUrl>,
    readAs<CorrespondentEvent>,
    readAs<Correspondent>,
    readAs<ConversationItem>,
    readAs<CorrespondentStats>,
    readAs<PendingInvite>,
    readAs<InviteLetter>,
    readAs<MediaLink>,
    readAs<UserProfile>,
    readAs<TrackSearchResult>,
    readAs<BlockedUser>,
    readAs<ReportTarget>,
    readAs<IntrospectResponse>,
    readAs<ReplyReference>,
    readAs<Platform>,
    readAs<Track>,
    readAs<Media>,
    readAs<ModerationReport>,
    readAs<CorrespondentRef>,
    readAs<LastfmRecentTrack>,
    readAs<LastfmConnection>,
    readAs<ApiError>,
};

// A view of the same bytes, not a copy: it is valid only as long as the input's memory is.
std::string_view textOf(QByteArrayView input)
{
    return {input.data(), std::size_t(input.size())};
}

// The first byte chooses the reader and the rest is its JSON text. With 27 readers a first byte of
// 30 gives 30 % 27 = 3, the reader of SendResult. Adding or moving an entry in the table changes
// which model a kept input reaches.
void modelReaders(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    // Through quint8 because char may be signed: the byte 0xFF has to count as 255, which gives
    // 255 % 27 = 12 on every platform, and not as -1.
    const Reader read = kModelReaders[std::size_t(quint8(input.front())) % kModelReaders.size()];
    // These two exception types are the ordinary refusals of bad text or of JSON that does not fit
    // the model. Others go on to the caller.
    try {
        read(Json::decode(textOf(input.sliced(1))));
    } catch (const AppException&) {
    } catch (const ArgumentError&) {
    }
}

// A text that parses is also written back, so the formatter meets whatever values the parser
// accepts.
void timestamp(QByteArrayView input)
{
    if (const std::optional<Timestamp> read = Timestamp::parse(QString::fromUtf8(input)))
        (void)read->toIso8601();
}

// Bytes that are not valid UTF-8 reach the parser as replacement characters, since fromUtf8 does
// not fail.
void inviteLink(QByteArrayView input)
{
    (void)InviteLink::parseText(QString::fromUtf8(input));
}

void providerCredential(QByteArrayView input)
{
    QHash<QString, QString> query;
    // Escapes are decoded before the lookup, so %41 arrives as A. A later insert replaces an
    // earlier one: of a=1&a=2 the value 2 stands.
    for (const auto& [key, value] : QUrlQuery(QString::fromUtf8(input)).queryItems(QUrl::FullyDecoded))
        query.insert(key, value);
    if (const std::optional<ProviderCredential> credential = ProviderCredential::fromQuery(query))
        (void)credential->toIdpRequest().dump();
}

// Status, content type and path are fixed, so that the input varies only what the body's decoding
// and the reading of a page have to cope with.
void restAnswer(QByteArrayView input)
{
    const CachedResponse response{.statusCode = 200,
                                  .body = input.toByteArray(),
                                  .headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}},
                                  .reasonPhrase = {},
                                  .contentLength = {}};
    const QString path = QStringLiteral("/mail/v2/correspondents");
    try {
        const std::optional<JsonValue> object = JsonAnswer::decodeObject(response, "GET", path);
        if (object)
            (void)RestCore::parsePage<Correspondent>(*object, path, Correspondent::fromJson);
    } catch (const AppException&) {
    }
}

class NoDelay final : public Sleeper {
public:
    // A QCoro task starts at once, and this one finishes without suspending, so a wait for it
    // needs no timer.
    QCoro::Task<> sleep(std::chrono::milliseconds, std::stop_token) override { co_return; }
};

// "<METHOD> <path under /api>\n<body>"; the back end answers every request, refused ones with 4xx.
void mockDispatch(QByteArrayView input)
{
    // Only the first line break divides the input: "GET /x\nab" gives the line "GET /x" and the
    // body "ab", and further breaks belong to the body.
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArrayView line = lineEnd < 0 ? input : input.first(lineEnd);
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0)
        return;
    static NoDelay noDelay;
    // A new world for each input keeps a finding from depending on the inputs before it. It is
    // declared before the back end that refers to it, and so outlives it.
    MockWorld world(MockScenario::lived);
    MockBackend backend([&world]() -> MockWorld& { return world; }, noDelay);
    HttpRequest request{
        .method = QString::fromUtf8(line.first(blank)),
        .url = QUrl(QStringLiteral("https://mock.invalid/api") + QString::fromUtf8(line.sliced(blank + 1))),
        .headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}},
        .body = lineEnd < 0 ? QByteArray() : input.sliced(lineEnd + 1).toByteArray()};
    // Without a delay the answer is ready when send returns.
    auto answering = backend.send(std::move(request));
    (void)QCoro::waitFor(std::move(answering));
}

// The note field beside a stock editor, walked by the input: each choice of a step is read from its bytes
// (two for a choice among more than 256), and the walk ends with them. A difference between the two
// editors after a step is a finding, as a crash is.
void textArea(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    qsizetype read = 0;
    // Gives a number from 0 to n - 1, and 0 once the input is used up, so a step cut short by the
    // end still finishes the same way on replay. A choice of one spends no byte.
    const auto below = [&](int n) {
        if (n <= 1 || read >= input.size())
            return 0;
        unsigned value = quint8(input[read++]);
        // The first byte is the high one: for n = 300 the bytes 0x01 0x90 make 400, and 400 % 300
        // = 100.
        if (n > 256 && read < input.size())
            value = value << 8 | quint8(input[read++]);
        return int(value % unsigned(n));
    };
    constexpr int kMostSteps = 200;
    auto host = std::make_unique<QWidget>();
    host->resize(480, 360);
    // A child counts as visible only under a shown parent, and the walk asks whether the clear
    // button is visible.
    host->show();
    PlainEditorPair pair(std::move(host));
    // Long lines cost a walk a great deal: one in eight has them.
    const int lines = below(16);
    PlainEditorWalk walk(pair, below,
                         lines == 0   ? PlainEditorWalk::Long::words
                         : lines == 1 ? PlainEditorWalk::Long::letters
                                      : PlainEditorWalk::Long::none);
    walk.start();
    QStringList done;
    for (int step = 0; step < kMostSteps && read < input.size(); ++step) {
        done.append(walk.step());
        // Compared after each step, so the last step in the printed list is the one at which the
        // editors came apart.
        if (const std::optional<std::string> difference = pair.difference()) {
            std::fprintf(stderr, "After step %d, %s; the steps:\n  %s\n", step, difference->c_str(),
                         qPrintable(done.join(QStringLiteral("\n  "))));
            std::abort();
        }
    }
}

} // namespace

const QMap<QString, Entry>& entries()
{
    // Built at the first call, so it does not depend on the order in which static objects are set
    // up. The reference stays valid until the program ends.
    static const QMap<QString, Entry> all{
        {QStringLiteral("model_readers"), modelReaders}, {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("invite_link"), inviteLink},     {QStringLiteral("provider_credential"), providerCredential},
        {QStringLiteral("rest_answer"), restAnswer},     {QStringLiteral("mock_dispatch"), mockDispatch},
        {QStringLiteral("text_area"), textArea},
    };
    return all;
}

} // namespace qb::fuzz
