#pragma once

#include "TFStdAdo.h"

// "Anahtar Yazma Logu": the key write log (table ANAHTARLOG), one row per key written, listed
// read-only in writing order without the transponder code, checkout day as "dd.MM.yyyy",
// checkout time as "HH:mm", the options as "Evet"/"Hayır" and the result of the write in words.
class TFKeyWriteLog : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFKeyWriteLog(FormContext& context, QWidget* parent = nullptr);

private:
    static ValueWords ResultWords();
};
