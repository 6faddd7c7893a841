#pragma once

namespace qb {

class PageRegistry;

// Every settings page of the profile space, each in the settings frame.
void addProfilePages(PageRegistry& pages);

} // namespace qb
