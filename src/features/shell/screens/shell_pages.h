#pragma once

namespace qb {

class PageRegistry;

// The shell's pages: the signed-in shell itself, opened by its route from the root.
void addShellPages(PageRegistry& pages);

} // namespace qb
