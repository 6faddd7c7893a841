#pragma once

namespace qb {

// Has TextAreaEditor read to assistive technology as the text DocumentText follows: the stock interface
// reads the document out whole for its value, a copy of megabytes at each question about a long note.
void installTextAreaAccessible();

} // namespace qb
