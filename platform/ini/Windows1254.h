#pragma once

#include <QByteArray>
#include <QString>

// Turkish Windows code page 1254, the encoding of settings files written by older stations.
QString decodeWindows1254(const QByteArray& bytes);
