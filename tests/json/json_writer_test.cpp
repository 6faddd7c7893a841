#include "json/json_type.h"
#include "json/json_writer.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Each text as a value and inside nested containers, against the dump of the same tree: every control
// character, the two escaped printables, DEL, multi-byte and astral text, and a lone surrogate.
TEST(JsonWriter, WritesTheBytesOfTheDump)
{
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls.append(QChar(c));
    const QString texts[] = {QString(),
                             QStringLiteral("plain ascii / slash"),
                             controls,
                             QStringLiteral("\"quoted\" and back\\slash"),
                             QStringLiteral("del \u007f é ✓ 🎸 Ёж"),
                             QStringLiteral("lone ") + QChar(0xDC00)};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QByteArray written;
        JsonWriter w(written);
        w.beginObject();
        w.field("text", text);
        w.key("list");
        w.beginArray();
        w.value(text);
        w.beginObject();
        w.endObject();
        w.beginArray();
        w.endArray();
        w.value(qint64(-9007199254740993));
        w.value(false);
        w.value(std::string_view("utf8 ✓"));
        w.endArray();
        w.key("empty");
        w.beginObject();
        w.endObject();
        w.fieldIfPresent("absent", std::optional<qint64>());
        w.fieldIfPresent("present", std::optional<bool>(true));
        w.endObject();

        JsonValue tree = JsonValue::object();
        tree["text"] = text.toStdString();
        tree["list"] = JsonValue::array(
            {text.toStdString(), JsonValue::object(), JsonValue::array(), -9007199254740993LL, false, "utf8 ✓"});
        tree["empty"] = JsonValue::object();
        tree["present"] = true;
        EXPECT_EQ(written.toStdString(), tree.dump());
    }
}

// The array is grown ahead of the writing: what it held before stays in front, and once the outermost value
// is complete it holds that and the answer, nothing after it, for answers from a few bytes to many times the
// first growth.
TEST(JsonWriter, LeavesTheArrayHoldingWhatItHeldAndTheAnswerExactly)
{
    QByteArray written("held:");
    std::string expected = "held:";
    for (const int count : {1, 3000, 20000}) {
        SCOPED_TRACE(count);
        JsonWriter w(written);
        w.beginArray();
        JsonValue tree = JsonValue::array();
        for (int i = 0; i < count; ++i) {
            const QString text = QStringLiteral("item %1 é").arg(i);
            w.value(text);
            w.value(qint64(i));
            tree.push_back(text.toStdString());
            tree.push_back(i);
        }
        w.endArray();
        expected += tree.dump();
        EXPECT_EQ(written.toStdString(), expected);
    }
}

} // namespace
} // namespace qb
