#pragma once

#include "features/library/models/library_share.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace qb {

// Each library share's compact JSON, written once per value: a read of thousands of letters joins the
// kept texts instead of building and writing every tree again. A share whose value changed is written anew.
class LibraryShareTexts {
public:
    // `share.toJson().dump()`, as UTF-8.
    QByteArray of(const LibraryShare& share);

private:
    struct Written {
        LibraryShare share;
        QByteArray text;
    };
    QHash<QString, Written> _byId;
};

} // namespace qb
