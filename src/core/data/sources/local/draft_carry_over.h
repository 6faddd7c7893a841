#pragma once

namespace qb {

class SqlConnection;

// Copies every draft row of a damaged cache database that still reads into the new file, and logs
// how many of how many made it. Rows on damaged pages are left behind one by one.
void carryOverDrafts(SqlConnection& damaged, SqlConnection& fresh);

} // namespace qb
