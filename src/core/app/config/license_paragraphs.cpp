#include "core/app/config/license_paragraphs.h"

#include "core/app/config/license_clause.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace qb {

namespace {

constexpr int kColumnsPerStep = 3;
constexpr int kCenteredAfterColumns = 10;
constexpr int kTabColumns = 8;
// Longer lines in capitals are a disclaimer's first line, not a heading.
constexpr qsizetype kHeadingMaxLength = 48;
constexpr qsizetype kRuleMinLength = 3;

// A line of one repeated mark ("-----", "=====") that underlines or separates.
bool isRule(QStringView line)
{
    if (line.size() < kRuleMinLength || !QStringView(u"-=_*~").contains(line.front()))
        return false;
    return std::all_of(line.begin(), line.end(), [mark = line.front()](QChar each) { return each == mark; });
}

// A short line in capitals ("PREAMBLE", "TERMS AND CONDITIONS"), which heads the text after it.
bool isHeading(QStringView line)
{
    if (line.size() > kHeadingMaxLength)
        return false;
    bool letters = false;
    for (QChar each : line) {
        if (each.isLower())
            return false;
        letters = letters || each.isLetter();
    }
    return letters;
}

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
        if (rest.isEmpty() || isRule(rest)) {
            end();
            return;
        }
        // A clause is a paragraph of its own after the clause before it in the list or after a lead-in
        // ("…are met:"); elsewhere such a mark more likely wraps a sentence ("…under section\n7. This").
        const std::optional<LicenseClause> clause = LicenseClause::openingOf(rest);
        const bool nextClause =
            clause && ((_clause && clause->follows(*_clause)) || (!_lines.isEmpty() && _lines.last().endsWith(u':')));
        if (!_lines.isEmpty() && ((columns > _lastColumns && columns != _hangColumns) || nextClause))
            end();
        const bool opens = _lines.isEmpty();
        if (opens) {
            _indent = columns > kCenteredAfterColumns ? LicenseParagraph::centeredIndent : columns / kColumnsPerStep;
            _hangColumns = hangingColumns(rest, columns);
            _clause = clause;
        }
        _lines.append(rest.toString());
        _lastColumns = columns;
        if (opens && isHeading(rest))
            end();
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
    // The mark the open paragraph opened with.
    std::optional<LicenseClause> _clause;
};

bool isContinuation(QStringView line)
{
    return !line.isEmpty() && (line.front() == u' ' || line.front() == u'\t');
}

// One "Name: value" field of a copyright file with the lines that continue it.
struct CopyrightField {
    QStringView name;
    QStringView value;
    QList<QStringView> more;
};

QList<CopyrightField> copyrightFields(const QList<QStringView>& lines)
{
    QList<CopyrightField> fields;
    bool open = false;
    for (QStringView line : lines) {
        if (line.startsWith(u'#'))
            continue;
        if (isContinuation(line)) {
            if (open)
                fields.last().more.append(line);
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        open = colon > 0;
        if (open)
            fields.append({.name = line.first(colon), .value = line.mid(colon + 1).trimmed(), .more = {}});
    }
    return fields;
}

// Whether a line of a Copyright field names a new holder rather than going on with the one before.
bool opensHolder(QStringView line)
{
    return line.front().isDigit() || line.startsWith(u"Copyright", Qt::CaseInsensitive) ||
           line.startsWith(u"(c)", Qt::CaseInsensitive) || line.front() == u'©';
}

// "Copyright <holder>", as a notice reads; a line that is a notice already ("Copyright (c) 1998 Sun")
// stays as it is. Empty for a line that names nobody (",").
QString holderNotice(QString holder)
{
    holder = holder.simplified();
    while (holder.endsWith(u','))
        holder = holder.chopped(1).trimmed();
    if (holder.isEmpty())
        return {};
    return holder.front().isDigit() || !opensHolder(holder) ? QStringLiteral("Copyright ") + holder : holder;
}

// A Debian machine-readable copyright file: "Field: value" lines, each continued by lines that start with
// a space, where a lone "." stands for a blank line. A reader of the licences wants who holds the
// copyright and the licences' texts: the holders come first, each once, then every text once under its
// licence's name. The packaging fields, the comments and the lists of files stay out.
void readDebianCopyright(const QList<QStringView>& lines, QList<LicenseParagraph>& out)
{
    // Each once, in the order met; a file may list tens of thousands.
    QStringList holders;
    QSet<QString> heldBy;
    QList<QList<LicenseParagraph>> texts;
    QSet<QList<LicenseParagraph>> given;
    for (const CopyrightField& field : copyrightFields(lines)) {
        if (field.name == u"Copyright") {
            QStringList notices;
            for (QStringView line : QList<QStringView>{field.value} + field.more) {
                line = line.trimmed();
                if (line.isEmpty())
                    continue;
                if (notices.isEmpty() || opensHolder(line))
                    notices.append(line.toString());
                else
                    notices.last() += u' ' + line.toString();
            }
            for (const QString& notice : notices) {
                const QString holder = holderNotice(notice);
                if (holder.isEmpty() || heldBy.contains(holder))
                    continue;
                heldBy.insert(holder);
                holders.append(holder);
            }
        } else if (field.name == u"License" && !field.more.isEmpty()) {
            QList<LicenseParagraph> text{{.text = QStringLiteral("License: ") + field.value.toString()}};
            ParagraphReader body(text);
            for (QStringView line : field.more) {
                const QStringView rest = line.mid(1);
                body.line(rest.trimmed() == u"." ? QStringView() : rest);
            }
            body.end();
            if (!given.contains(text)) {
                given.insert(text);
                texts.append(text);
            }
        }
    }
    for (const QString& holder : holders)
        out.append({.text = holder});
    for (const QList<LicenseParagraph>& text : texts)
        out.append(text);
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
