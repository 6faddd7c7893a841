#pragma once

namespace qb {

class JsonWriter;
struct LibraryShare;

// Writes `share.toJson()` as its compact text, without building the tree: a library read of thousands
// of letters is too slow to build as one value.
void writeLibraryShare(JsonWriter& w, const LibraryShare& share);

} // namespace qb
