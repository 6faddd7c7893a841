#pragma once

#include "core/app/config/license_entry.h"

#include <QStringView>

namespace qb {

// A licence text as paragraphs that flow at any width: blank lines end a paragraph and the hard line
// breaks inside one are joined. A line indented past the one before starts a paragraph of its own, and so
// does each clause of a lettered, numbered or roman list ("a. … b. …", after a lead-in ending in ":"); a
// paragraph's first line gives its indent (one step per three columns), and one set far in (past ten
// columns) is a centred title. A short line in capitals opening a paragraph is a heading of its own;
// rule lines ("-----", "=====") are dropped and end the paragraph before them. Of a Debian
// machine-readable copyright file come its copyright holders, each once, and then each licence's text
// once under its name; its packaging fields, comments and lists of files are left out.
QList<LicenseParagraph> licenseParagraphs(QStringView text);

} // namespace qb
