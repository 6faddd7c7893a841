#pragma once

#include <QStringView>
#include <QtGlobal>

namespace qb {

// 32-bit FNV-1a over the text's UTF-8 bytes: the same text picks the same item in every run and process.
quint32 fnv1a32(QStringView text);

// An index below `count` (> 0) chosen by the text.
qsizetype stableIndex(QStringView text, qsizetype count);

} // namespace qb
