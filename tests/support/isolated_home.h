#pragma once

#include <QString>

namespace qb {

// Points this process's home and its XDG folders (config, data, cache, runtime) into `home`, so the
// application started in it finds nothing of the user's and leaves nothing behind.
void isolateHome(const QString& home);

} // namespace qb
