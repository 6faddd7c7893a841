#pragma once

namespace qb {

class PageRegistry;

// Every page the app opens by route, each added by its feature's published entry point: a feature that
// gains a page adds its builder there and its entry point here, and no page factory changes.
const PageRegistry& appPages();

} // namespace qb
