#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>

namespace qb::fuzz {

// One way hostile bytes enter the app. It returns normally for every input: an ordinary failure
// (a format error, a refused request) is an answer; a crash, a fault or a sanitizer report is a bug.
using Entry = void (*)(QByteArrayView input);

// By name: the fuzz targets and the replay of kept crashers reach the code the same way.
const QMap<QString, Entry>& entries();

} // namespace qb::fuzz
