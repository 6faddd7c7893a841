// The contract document: its whole text against the golden file, its sections, example dates, and the
// same bytes from other processes.
#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_contract.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Checks the text that MockContract builds against the route table of MockBackend. Tests fetch the
// document with markdown(), cut out single sections with section() and take expected headings,
// summaries and errors from the table through documentedHeadings() and routeAt(). The golden file
// and the child processes' output are compared through firstDifference(), which names one line
// instead of printing two documents. One test starts this same binary again and reads back what
// the child wrote to the path given in the kChildOutput variable.
const QString kGolden = QStringLiteral(QB_MOCK_GOLDEN_DIR "/lark_moor_mock_api_contract.md");
// Where a child run of this binary writes the document.
constexpr auto kChildOutput = "QB_CONTRACT_OUT";

// An unreadable file and an empty one both come back as empty bytes, so callers have to notice
// emptiness themselves. Opening without the Text flag keeps line endings as stored.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first line where the texts part, for a readable failure; none when they are equal.
std::optional<std::string> firstDifference(const QString& actual, const QString& expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QString left = a.value(i, QStringLiteral("<end>"));
        const QString right = e.value(i, QStringLiteral("<end>"));
        if (left != right) {
            // Both texts go in through one arg() call, which fills %2 and %3 in a single pass.
            // With chained calls, a "%3" inside the actual line would be taken for a placeholder.
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3").arg(i + 1).arg(left, right).toStdString();
        }
    }
    return std::nullopt;
}

QStringList documentedHeadings()
{
    QStringList headings;
    for (const MockRoute& route : MockBackend::buildRoutes()) {
        if (route.documented)
            headings.append(QStringLiteral("## ") + route.method + QLatin1Char(' ') + route.path);
    }
    return headings;
}

// The lines of one route's section, from its heading up to the next heading.
QStringList section(const QString& document, const QString& heading)
{
    const QStringList lines = document.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(heading);
    if (start < 0)
        return {};
    // Starting one past the heading keeps the loop from stopping on it. The blank line before the
    // next heading belongs to the section, which is why the expected lists end in an empty string.
    qsizetype end = start + 1;
    while (end < lines.size() && !lines.at(end).startsWith(u"## "))
        ++end;
    return lines.mid(start, end - start);
}

const MockRoute& routeAt(const QString& method, const QString& path)
{
    // The list is static because the function returns a reference into it; a local list would be
    // gone by the time the caller reads the route.
    static const QList<MockRoute> routes = MockBackend::buildRoutes();
    for (const MockRoute& route : routes) {
        if (route.method == method && route.path == path)
            return route;
    }
    throw std::out_of_range("no route " + path.toStdString());
}

TEST(MockContractDocument, MatchesTheGoldenFile)
{
    const QString document = MockContract::markdown();
    // QB_UPDATE_GOLDEN=1 rewrites the golden file from this build; review the diff before committing.
    if (qEnvironmentVariableIntValue("QB_UPDATE_GOLDEN") == 1) {
        // The QFile lives in this block only, so it is flushed and closed before the golden file
        // is read back below.
        QFile file(kGolden);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << kGolden.toStdString();
        file.write(document.toUtf8());
    }
    const QByteArray golden = readAll(kGolden);
    ASSERT_FALSE(golden.isEmpty()) << "no golden file; run with QB_UPDATE_GOLDEN=1";
    const std::optional<std::string> difference = firstDifference(document, QString::fromUtf8(golden));
    // GoogleTest evaluates the streamed message only when the check fails, so the optional is
    // dereferenced only when it holds a difference.
    EXPECT_FALSE(difference) << *difference << "\n(QB_UPDATE_GOLDEN=1 rewrites the golden file)";
}

TEST(MockContractDocument, HasOneSectionPerDocumentedRouteInTableOrderAndNoneForTheAvatarUpload)
{
    const QString document = MockContract::markdown();
    QStringList headings;
    for (const QString& line : document.split(QLatin1Char('\n'))) {
        // These two second-level headings belong to no route. Another general section in the
        // document would need an exception here too, or the list comparison fails.
        if (line.startsWith(u"## ") && line != u"## Ченджлог" && line != u"## Общее")
            headings.append(line);
    }
    EXPECT_EQ(headings, documentedHeadings());
    EXPECT_FALSE(routeAt(QStringLiteral("PUT"), QStringLiteral("/uploads/avatars/{upload}")).documented);
    EXPECT_FALSE(document.contains(u"/uploads/avatars/{upload}"));
}

TEST(MockContractDocument, DocumentsThirtyFourOfTheThirtyFiveRoutes)
{
    // The one route between the two counts is the avatar upload, checked in the test above. Adding
    // a route means changing these numbers.
    EXPECT_EQ(MockBackend::buildRoutes().size(), 35);
    EXPECT_EQ(documentedHeadings().size(), 34);
}

TEST(MockContractDocument, ARouteWithoutBodiesOrErrorsHasOnlyItsSummaryAndTheNoBodyLine)
{
    const MockRoute& route = routeAt(QStringLiteral("POST"), QStringLiteral("/auth/v1/register"));
    EXPECT_EQ(section(MockContract::markdown(), QStringLiteral("## POST /auth/v1/register")),
              (QStringList{"## POST /auth/v1/register", "", route.summary, "", "Ответ: 204 без тела.", ""}));
}

TEST(MockContractDocument, ASectionShowsTheRequestTheAnswerAndTheErrorsAsPrettyJson)
{
    const MockRoute& route = routeAt(QStringLiteral("POST"), QStringLiteral("/files/v1/avatars/upload-url"));
    EXPECT_EQ(section(MockContract::markdown(), QStringLiteral("## POST /files/v1/avatars/upload-url")),
              (QStringList{
                  "## POST /files/v1/avatars/upload-url",
                  "",
                  route.summary,
                  "",
                  "Тело запроса:",
                  "",
                  "```json",
                  "{",
                  R"(  "contentType": "image/jpeg")",
                  "}",
                  "```",
                  "",
                  "Ответ 200:",
                  "",
                  "```json",
                  "{",
                  R"(  "uploadUrl": "https://mock.invalid/uploads/avatars/1",)",
                  R"(  "expiresIn": 300,)",
                  R"(  "objectKey": "users/me/avatars/1.jpg",)",
                  R"(  "objectUrl": "https://mock.invalid/files/users/me/avatars/1.jpg",)",
                  R"(  "contentType": "image/jpeg")",
                  "}",
                  "```",
                  "",
                  "Ошибки: " + *route.errors,
                  "",
              }));
}

TEST(MockContractDocument, EveryExampleTimeIsTheNormalisedOne)
{
    const QString document = MockContract::markdown();
    // The fraction is optional so that a time without milliseconds is found as well and then fails
    // the comparison, instead of passing unseen.
    const QRegularExpression utcTime(QStringLiteral(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z)"));
    int count = 0;
    for (const QRegularExpressionMatch& match : utcTime.globalMatch(document)) {
        EXPECT_EQ(match.captured(), MockContract::kNormalizedDate);
        ++count;
    }
    // The preamble and the basics name it once each; the examples hold the rest.
    EXPECT_GT(count, 2);
    EXPECT_TRUE(document.contains(u"- База: `https://api.invalid/api`\n"));
    EXPECT_TRUE(
        MockContract::markdown(QStringLiteral("https://api.example/api")).contains(u"`https://api.example/api`"));
}

TEST(MockContractNormalizeDates, ReplacesUtcTimesOnlyAndKeepsKeyOrder)
{
    const std::string normalized = MockContract::kNormalizedDate;
    // A string is replaced only if the whole of it is a UTC time. The row with a trailing newline
    // matters because $ in a regular expression also matches before a final newline.
    const struct {
        const char* text;
        bool replaced;
    } texts[] = {
        {"2026-03-04T05:06:07.123Z", true},       {"2026-03-04T05:06:07Z", true},
        {"2026-03-04T05:06:07.123456Z", true},    {"2026-03-04", false}, // an album's release date
        {"2026-03-04T05:06:07.123", false},                              // local time
        {"2026-03-04T05:06:07.123+02:00", false},                        // an offset is no UTC mark
        {"2026-03-04T05:06:07.123z", false},      {"2026-03-04T05:06:07.Z", false},
        {"2026-03-04T05:06:07Z\n", false}, // one line only
        {" 2026-03-04T05:06:07Z", false},         {"sent 2026-03-04T05:06:07Z", false},
        {"٢٠٢٦-03-04T05:06:07Z", false}, // digits are ASCII digits
    };
    for (const auto& row : texts) {
        const JsonValue text = row.text;
        EXPECT_EQ(MockContract::normalizeDates(text), row.replaced ? JsonValue(normalized) : text) << row.text;
    }

    // Key z stands before a, so a JSON type that sorts its keys would fail here. Times inside
    // arrays and nested objects are replaced, while numbers, booleans, null and empty containers
    // pass through.
    const JsonValue nested = JsonValue::parse(R"({"z": [1, "2026-03-04T05:06:07Z", {"at": "2026-01-02T00:00:00Z",
        "n": 2.5, "ok": true, "none": null}], "a": "2026-03-04", "empty": {}, "list": []})");
    EXPECT_EQ(MockContract::normalizeDates(nested).dump(),
              R"({"z":[1,"2026-01-01T12:00:00.000Z",{"at":"2026-01-01T12:00:00.000Z","n":2.5,"ok":true,"none":null}],)"
              R"("a":"2026-03-04","empty":{},"list":[]})");
}

TEST(MockContractDocument, TwoCallsAndTwoOtherProcessesWriteTheSameBytes)
{
    const QByteArray expected = MockContract::markdown().toUtf8();
    EXPECT_EQ(MockContract::markdown().toUtf8(), expected);
    // Other processes hash with other seeds and, here, live in other time zones.
    QTemporaryDir dir;
    for (const char* zone : {"Asia/Kathmandu", "America/St_Johns"}) {
        // The slash becomes an underscore, as in Asia_Kathmandu; otherwise the path would point
        // into a subfolder that does not exist.
        const QString output = dir.filePath(QString::fromLatin1(zone).replace(QLatin1Char('/'), QLatin1Char('_')));
        QProcess child;
        // setProcessEnvironment() replaces the child's whole environment, so the additions start
        // from a copy of this process's own.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildOutput), output);
        environment.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
        child.setProcessEnvironment(environment);
        // Both arguments are needed: the filter picks the one test, and without the second flag
        // GoogleTest would leave a DISABLED_ test out and nothing would be written.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MockContractDocument.DISABLED_WrittenForAnotherProcess"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(120000)) << zone;
        ASSERT_EQ(child.exitCode(), 0) << zone << "\n" << child.readAllStandardOutput().toStdString();
        const std::optional<std::string> difference =
            firstDifference(QString::fromUtf8(readAll(output)), QString::fromUtf8(expected));
        EXPECT_FALSE(difference) << zone << ": " << *difference;
    }
}

// The child's half of the test above; it runs only when that test starts it.
TEST(MockContractDocument, DISABLED_WrittenForAnotherProcess)
{
    const QString output = qEnvironmentVariable(kChildOutput);
    if (output.isEmpty())
        GTEST_SKIP() << "started by TwoCallsAndTwoOtherProcessesWriteTheSameBytes";
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MockContract::markdown().toUtf8());
}

TEST(MockContractExport, WritesTheDocumentUnderItsNameInThePrivateFolder)
{
    QTemporaryDir base;
    // Declared after base, the folder is destroyed before it. The expected path is built from
    // folder.path(), as that need not equal base.path().
    const PrivateTempFolder folder(base.path());
    const QString path = MockContract::exportFile(QStringLiteral("https://api.example/api"), folder);
    EXPECT_EQ(path, QDir(folder.path()).filePath(QStringLiteral("lark_moor_mock_api_contract.md")));
    EXPECT_EQ(readAll(path), MockContract::markdown(QStringLiteral("https://api.example/api")).toUtf8());
}

} // namespace
} // namespace qb
