#pragma once

#include "core/app/config/license_entry.h"

#include <QStringView>

namespace qb {

// A licence text as paragraphs that flow at any width: blank lines end a paragraph and the hard line
// breaks inside one are joined. A line indented past the one before starts a paragraph of its own; a
// paragraph's first line gives its indent (one step per three columns), and one set far in (past ten
// columns) is a centred title. A Debian machine-readable copyright file is read by its fields: each
// field is a paragraph, and the text under a License or Comment field is read as above.
QList<LicenseParagraph> licenseParagraphs(QStringView text);

} // namespace qb
