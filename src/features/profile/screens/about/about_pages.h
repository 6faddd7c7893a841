#pragma once

namespace qb {

class PageRegistry;

// The About page, the licences list and a licence's text, each in the settings frame.
void addAboutPages(PageRegistry& pages);

} // namespace qb
