#pragma once

namespace qb {

class PageRegistry;

// The sign-in feature's pages: the sign-in screen, which the auth guard opens while nobody is signed in.
void addAuthPages(PageRegistry& pages);

} // namespace qb
