#include "core/app/config/license_clause.h"

#include <QRegularExpression>
#include <QStringList>

namespace qb {

namespace {

// Roman numerals as lists count them, in lower case; a list of more clauses numbers them otherwise.
const QStringList& romanNumerals()
{
    static const QStringList numerals = [] {
        const QStringList ones{"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
        QStringList all;
        for (const QString& tens : {QString(), QStringLiteral("x"), QStringLiteral("xx"), QStringLiteral("xxx")}) {
            for (const QString& one : ones)
                all << tens + one;
        }
        return all;
    }();
    return numerals;
}

// The labels that may come after `label`: a number's next, a letter's next, a roman numeral's next (where
// "i" and "v" are letters too).
QStringList nextLabels(const QString& label)
{
    QStringList next;
    bool number = false;
    if (const int value = label.toInt(&number); number)
        next << QString::number(value + 1);
    const bool upper = label.front().isUpper();
    if (label.size() == 1 && label.front().isLetter() && label.front().toLower() != u'z')
        next << QString(QChar(label.front().unicode() + 1));
    if (const qsizetype roman = romanNumerals().indexOf(label.toLower());
        roman > 0 && roman + 1 < romanNumerals().size())
        next << (upper ? romanNumerals().at(roman + 1).toUpper() : romanNumerals().at(roman + 1));
    return next;
}

} // namespace

std::optional<LicenseClause> LicenseClause::openingOf(QStringView line)
{
    static const QRegularExpression mark(
        QStringLiteral(R"(^(\()?([0-9]{1,3}|[a-zA-Z]|[ivx]{2,6}|[IVX]{2,6})([.)])\s+[^\s0-9])"));
    const QRegularExpressionMatch match = mark.match(line);
    if (!match.hasMatch() || (match.hasCaptured(1) && match.captured(3) != u")"))
        return std::nullopt;
    const QString form = match.hasCaptured(1) ? QStringLiteral("(x)") : QLatin1Char('x') + match.captured(3);
    return LicenseClause{.label = match.captured(2), .form = form};
}

bool LicenseClause::follows(const LicenseClause& previous) const
{
    return form == previous.form && nextLabels(previous.label).contains(label);
}

} // namespace qb
