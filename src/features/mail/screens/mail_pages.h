#pragma once

namespace qb {

class PageRegistry;

// Registers the mail feature's pages by route.
void addMailPages(PageRegistry& pages);

} // namespace qb
