#pragma once
// The count label under a standard list: how many rows the list holds, and, when the
// list was cut at its row limit, how to list them all.
#include <QString>
#include <functional>

class ListCountText {
public:
    using Translate = std::function<QString(const QString&)>;
    // top: the row limit the list was read with (empty: none).
    static QString Text(qint64 count, const QString& top, bool turkish, const Translate& translate);
};
