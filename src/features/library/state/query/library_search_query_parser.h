#pragma once

#include "features/library/state/query/parsed_library_query.h"

namespace qb {

// Reads the search bar's line: operators `from:`, `artist:`, `vibe:` and `status:` in any case, each
// with a bare value or one in double quotes, anywhere in the text (also at the end of a longer word);
// what is left is the plain text. Removing an operator leaves the spaces around it.
class LibrarySearchQueryParser {
public:
    static ParsedLibraryQuery parse(const QString& text);
};

} // namespace qb
