#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace qb {

// A loopback port that nothing listens on: one the system just handed out and took back.
inline quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace qb
