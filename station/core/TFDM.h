#pragma once

#include "TVelmoraDB.h"

#include <QObject>

class TFSDM;

// The hotel data module: one more connection to the hotel database, built from the same
// database settings as the shared data module's at every connect. Creating it brings the station's
// own tables up to date (StationSchema).
class TFDM : public QObject {
    Q_OBJECT
public:
    explicit TFDM(TFSDM& sdm, QObject* parent = nullptr);
    ~TFDM() override;

    TVelmoraDB& DB() { return db_; }

private:
    TVelmoraDB db_;
};
