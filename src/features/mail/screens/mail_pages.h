#pragma once

namespace qb {

class PageRegistry;

// The mail space's pages: the book at its root and each conversation.
void addMailPages(PageRegistry& pages);

} // namespace qb
