#include "core/data/sources/remote/mock/library_share_texts.h"

namespace qb {

QByteArray LibraryShareTexts::of(const LibraryShare& share)
{
    auto kept = _byId.find(share.id);
    if (kept != _byId.end() && kept->share == share)
        return kept->text;
    const QByteArray text = QByteArray::fromStdString(share.toJson().dump());
    _byId.insert(share.id, {share, text});
    return text;
}

} // namespace qb
