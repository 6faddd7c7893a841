#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace qb {

// The mark that opens a lettered or numbered clause of a licence text: "a.", "b)", "(c)", "2.", "iv.".
struct LicenseClause {
    // "a", "2", "iv"
    QString label;
    // How the label stands: "x.", "x)" or "(x)".
    QString form;

    // The mark `line` opens with, when words follow it: "(C) 1988" is a notice and "v. 2.1" a version.
    static std::optional<LicenseClause> openingOf(QStringView line);
    // Whether this mark comes right after `previous` in one list: the same form, the next label (b after a,
    // 3 after 2, iii after ii).
    bool follows(const LicenseClause& previous) const;

    bool operator==(const LicenseClause&) const = default;
};

} // namespace qb
