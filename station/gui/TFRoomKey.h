#pragma once

#include "TFStdAdo.h"

// "Oda Anahtarları": the room key register (table ANAHTAR), one row per room with its current
// original key, listed read-only with all its columns.
class TFRoomKey : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFRoomKey(FormContext& context, QWidget* parent = nullptr);
};
