#pragma once

#include <QtGlobal>

// A TCP port of 127.0.0.1 that refuses connections at once: the system hands it out to this test,
// which closes it again. (A fixed port such as 1 may be filtered by a firewall that drops instead of
// refusing, and a connection then waits out its whole time-out.)
quint16 closedLocalPort();
