/*
 * Lets the system pick a free local port, then closes it on return.
 */
#include "ClosedLocalPort.h"

#include <QTcpServer>
#include <stdexcept>

quint16 closedLocalPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free local port: " + server.errorString().toStdString());
    return server.serverPort();
}
