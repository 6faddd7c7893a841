#include "features/composer/models/composer_submission.h"
#include "features/composer/models/previous_send.h"
#include "features/composer/models/send_result.h"
#include "support/model_test_support.h"

namespace qb {
namespace {

const std::string kInvite =
    R"({"id":"i1","link":"https://q/i/abc","createdAt":"2024-03-10T12:34:56.000Z","usageLimit":1,"used":0})";

class ComposerModels : public LocalZoneTest {};

TEST_F(ComposerModels, WriteBackWhatTheyReadByteForByte)
{
    for (const std::string text :
         {R"({"mediaId":"m1","mediaUrl":"https://s/t","recipientIds":["p1","p2"],"toSelf":true,"toNewPerson":true,)"
          R"("vibe":"joy","note":"listen","replyToShareId":"s1","originShareId":"s0"})",
          R"({"mediaId":"m1","recipientIds":[],"toSelf":false,"toNewPerson":false})"})
        EXPECT_EQ(roundTrip<ComposerSubmission>(text), text);
    for (const std::string& text :
         {R"({"shareIds":["s1","s2"],"invite":)" + kInvite + "}", std::string(R"({"shareIds":[]})")})
        EXPECT_EQ(roundTrip<SendResult>(text), text);
    const std::string send = R"({"recipient":{"id":"p1","name":"Pat"},"sentAt":"2024-03-10T12:34:56.789012Z"})";
    EXPECT_EQ(roundTrip<PreviousSend>(send), send);
}

TEST_F(ComposerModels, ForgivingKeysFallBack)
{
    struct Case {
        std::function<std::string()> written;
        const char* expected;
    };
    const auto submission = [](const char* text) { return read<ComposerSubmission>(text).toJson().dump(); };
    const auto result = [](const std::string& text) { return read<SendResult>(text).toJson().dump(); };
    const Case cases[] = {
        // Absent lists and flags read as empty and false, and are always written.
        {[&] { return submission(R"({"mediaId":"m"})"); },
         R"({"mediaId":"m","recipientIds":[],"toSelf":false,"toNewPerson":false})"},
        {[&] { return submission(R"({"recipientIds":null,"toSelf":null,"vibe":null,"note":null})"); },
         R"({"recipientIds":[],"toSelf":false,"toNewPerson":false})"},
        {[&] { return submission(R"({"recipientIds":["a",1,"b",null,{"id":"c"}],"vibe":"melancholy"})"); },
         R"({"recipientIds":["a","b"],"toSelf":false,"toNewPerson":false})"},
        {[&] { return result(R"({"shareIds":["s1",2,"s3"],"invite":"i1"})"); }, R"({"shareIds":["s1","s3"]})"},
        {[&] { return result(R"({"shareIds":[],"invite":[)" + kInvite + "]}"); }, R"({"shareIds":[]})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written(), c.expected);
}

TEST_F(ComposerModels, FailuresNameTheKey)
{
    struct Case {
        QString failure;
        const char* expected;
    };
    const Case cases[] = {
        {readFailure<ComposerSubmission>(R"({"mediaId":7})"),
         "mediaId | Invalid type of key \"mediaId\" — int, expected String"},
        {readFailure<ComposerSubmission>(R"({"recipientIds":"p1"})"),
         "recipientIds | Invalid type of key \"recipientIds\" — String, expected List<Object?>"},
        {readFailure<ComposerSubmission>(R"({"toNewPerson":"yes"})"),
         "toNewPerson | Invalid type of key \"toNewPerson\" — String, expected bool"},
        {readFailure<ComposerSubmission>(R"({"vibe":1})"),
         "vibe | Invalid type of key \"vibe\" — int, expected String"},
        {readFailure<SendResult>(R"({"invite":null})"),
         "shareIds | Invalid type of key \"shareIds\" — Null, expected List<Object?>"},
        {readFailure<SendResult>(R"({"shareIds":[],"invite":{"id":"i1"}})"),
         "link | Invalid type of key \"link\" — Null, expected String"},
        {readFailure<PreviousSend>(R"({"sentAt":"2024-03-10T12:34:56Z"})"),
         "recipient | Invalid type of key \"recipient\" — Null, expected Map<String, Object?>"},
        {readFailure<PreviousSend>(R"({"recipient":{"id":"p"}})"),
         "sentAt | Invalid type of key \"sentAt\" — Null, expected String"},
        {readFailure<PreviousSend>(R"({"recipient":{"id":"p"},"sentAt":"last week"})"),
         "FormatError: Invalid date format\nlast week"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.failure, QString::fromUtf8(c.expected));
}

TEST_F(ComposerModels, ReadValues)
{
    const auto submission =
        read<ComposerSubmission>(R"({"mediaId":"m","recipientIds":["p1"],"toSelf":true,"vibe":"power"})");
    EXPECT_EQ(submission.recipientIds, QList<QString>{QStringLiteral("p1")});
    EXPECT_TRUE(submission.toSelf);
    EXPECT_FALSE(submission.toNewPerson);
    EXPECT_EQ(submission.vibe, Vibe::power);

    const auto result = read<SendResult>(R"({"shareIds":["s1"],"invite":)" + kInvite + "}");
    ASSERT_TRUE(result.invite);
    EXPECT_EQ(result.invite->usageLimit, 1);
    EXPECT_EQ(result.invite->createdAt, Timestamp::fromMicros(kNoonUtcMicros, false));
}

TEST_F(ComposerModels, PreviousSendsHoldLocalTimesAndCompareByZone)
{
    const auto send = read<PreviousSend>(R"({"recipient":{"id":"p1"},"sentAt":"2024-03-10T12:34:56Z"})");
    EXPECT_EQ(send.sentAt, Timestamp::fromMicros(kNoonUtcMicros, false));
    EXPECT_EQ(PreviousSend::fromJson(send.toJson()), send);
    EXPECT_EQ(qHash(PreviousSend::fromJson(send.toJson())), qHash(send));

    PreviousSend utc = send;
    utc.sentAt = send.sentAt.toUtc();
    PreviousSend deleted = send;
    deleted.recipient.deleted = true;
    for (const auto& other : {utc, deleted}) {
        EXPECT_NE(other, send);
        EXPECT_NE(qHash(other), qHash(send));
    }
}

} // namespace
} // namespace qb
