#pragma once

namespace qb {

// Has TextAreaEditor read to assistive technology as its text, at the text's positions: the stock
// interface reads the document, whose soft breaks it would give as line breaks.
void installTextAreaAccessible();

} // namespace qb
