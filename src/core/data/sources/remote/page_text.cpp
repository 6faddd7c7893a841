#include "core/data/sources/remote/page_text.h"

namespace qb {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

qsizetype skipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The byte after the string that opens at `at`, or -1 when it does not close.
qsizetype skipString(QByteArrayView text, qsizetype at)
{
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return -1;
}

// The byte after the value that starts at `at`, found by its strings and brackets only, or -1.
qsizetype skipValue(QByteArrayView text, qsizetype at)
{
    if (at >= text.size())
        return -1;
    if (text[at] == '"')
        return skipString(text, at);
    if (text[at] != '{' && text[at] != '[') {
        // A number or a literal runs to the next separator.
        const qsizetype start = at;
        while (at < text.size() && !isSpace(text[at]) && text[at] != ',' && text[at] != '}' && text[at] != ']')
            ++at;
        return at > start ? at : -1;
    }
    int depth = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = skipString(text, at);
            if (at < 0)
                return -1;
            --at;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
    }
    return -1;
}

} // namespace

std::optional<PageText> PageText::split(QByteArrayView text)
{
    qsizetype at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    at = skipSpace(text, at + 1);
    PageText page;
    qsizetype open = -1;
    qsizetype close = -1;
    for (;;) {
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        const qsizetype keyEnd = skipString(text, at);
        if (keyEnd < 0)
            return std::nullopt;
        const QByteArrayView key = text.sliced(at, keyEnd - at);
        // An escaped key may spell "items" too.
        if (key.contains('\\'))
            return std::nullopt;
        at = skipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':')
            return std::nullopt;
        at = skipSpace(text, at + 1);
        if (key == "\"items\"") {
            if (open >= 0 || at >= text.size() || text[at] != '[')
                return std::nullopt;
            open = at;
            at = skipSpace(text, at + 1);
            // After a comma comes an item: a trailing comma is no item and fails the whole parse.
            for (bool more = at < text.size() && text[at] != ']'; more;) {
                const qsizetype end = skipValue(text, at);
                if (end < 0)
                    return std::nullopt;
                page.items.append({at, end});
                at = skipSpace(text, end);
                more = at < text.size() && text[at] == ',';
                if (more)
                    at = skipSpace(text, at + 1);
            }
            if (at >= text.size() || text[at] != ']')
                return std::nullopt;
            close = at;
            at = skipSpace(text, at + 1);
        } else {
            const qsizetype end = skipValue(text, at);
            if (end < 0)
                return std::nullopt;
            at = skipSpace(text, end);
        }
        if (at < text.size() && text[at] == ',')
            at = skipSpace(text, at + 1);
        else
            break;
    }
    if (open < 0 || at >= text.size() || text[at] != '}' || skipSpace(text, at + 1) != text.size())
        return std::nullopt;
    page.envelope = text.first(open + 1).toByteArray() + text.sliced(close).toByteArray();
    return page;
}

} // namespace qb
