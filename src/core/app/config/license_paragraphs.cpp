#include "core/app/config/license_paragraphs.h"

#include <QRegularExpression>
#include <QStringList>

namespace qb {

namespace {

constexpr int kColumnsPerStep = 3;
constexpr int kCenteredAfterColumns = 10;
constexpr int kTabColumns = 8;

// Collects paragraphs from lines of plain text.
class ParagraphReader {
public:
    explicit ParagraphReader(QList<LicenseParagraph>& out) : _out(out) {}

    void line(QStringView line)
    {
        int columns = 0;
        qsizetype start = 0;
        for (; start < line.size(); ++start) {
            if (line[start] == u' ')
                columns += 1;
            else if (line[start] == u'\t')
                columns += kTabColumns;
            else
                break;
        }
        const QStringView rest = line.mid(start).trimmed();
        if (rest.isEmpty()) {
            end();
            return;
        }
        if (!_lines.isEmpty() && columns > _lastColumns && columns != _hangColumns)
            end();
        if (_lines.isEmpty()) {
            _indent = columns > kCenteredAfterColumns ? LicenseParagraph::centeredIndent : columns / kColumnsPerStep;
            _hangColumns = hangingColumns(rest, columns);
        }
        _lines.append(rest.toString());
        _lastColumns = columns;
    }

    void end()
    {
        if (!_lines.isEmpty())
            _out.append({.text = _lines.join(QLatin1Char(' ')), .indent = _indent});
        _lines.clear();
        _lastColumns = 0;
    }

private:
    // Where the lines after a list item's first line stand ("o We don't promise…" continued under "We"),
    // or -1 for a line that opens no list item.
    static int hangingColumns(QStringView rest, int columns)
    {
        static const QRegularExpression marker(QStringLiteral(R"(^([-*o]|\(?[0-9a-zA-Z]{1,3}[.)])\s+)"));
        const QRegularExpressionMatch match = marker.match(rest);
        return match.hasMatch() ? columns + int(match.capturedLength()) : -1;
    }

    QList<LicenseParagraph>& _out;
    QStringList _lines;
    int _indent = 0;
    int _lastColumns = 0;
    int _hangColumns = -1;
};

bool isContinuation(QStringView line)
{
    return !line.isEmpty() && (line.front() == u' ' || line.front() == u'\t');
}

// A Debian copyright file: "Field: value" lines, each continued by lines that start with a space, where
// a lone "." stands for a blank line.
void readDebianCopyright(const QList<QStringView>& lines, QList<LicenseParagraph>& out)
{
    ParagraphReader body(out);
    QStringList field;
    bool freeText = false;
    const auto endField = [&] {
        if (!field.isEmpty())
            out.append({.text = field.join(QLatin1Char(' ')), .indent = 0});
        field.clear();
        body.end();
    };
    for (QStringView line : lines) {
        if (line.startsWith(u'#'))
            continue;
        if (!isContinuation(line)) {
            endField();
            if (line.trimmed().isEmpty())
                continue;
            field.append(line.trimmed().toString());
            freeText = line.startsWith(u"License:") || line.startsWith(u"Comment:") || line.startsWith(u"Disclaimer:");
            if (freeText)
                endField();
            continue;
        }
        if (!freeText) {
            field.append(line.trimmed().toString());
            continue;
        }
        const QStringView text = line.mid(1);
        body.line(text.trimmed() == u"." ? QStringView() : text);
    }
    endField();
}

} // namespace

QList<LicenseParagraph> licenseParagraphs(QStringView text)
{
    QList<QStringView> lines;
    for (QStringView line : text.tokenize(u'\n'))
        lines.append(line.endsWith(u'\r') ? line.chopped(1) : line);
    QList<LicenseParagraph> paragraphs;
    if (text.startsWith(u"Format:")) {
        readDebianCopyright(lines, paragraphs);
        return paragraphs;
    }
    ParagraphReader reader(paragraphs);
    for (QStringView line : lines)
        reader.line(line);
    reader.end();
    return paragraphs;
}

} // namespace qb
