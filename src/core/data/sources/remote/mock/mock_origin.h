#pragma once

#include <QString>
#include <QStringView>

namespace qb {

// Every address the mock back end hands out (artwork, avatars, logos, uploads) sits on this origin,
// which the mock environment answers inside the process; nothing on it ever reaches the network.
inline QString mockOrigin()
{
    return QStringLiteral("https://mock.invalid");
}

inline QString mockUrl(QStringView path)
{
    QString url = mockOrigin();
    url += path;
    return url;
}

} // namespace qb
