#include "TFDM.h"

#include "DatabaseConnector.h"
#include "TFSDM.h"

TFDM::TFDM(TFSDM& sdm, QObject* parent) : QObject(parent) {
    setObjectName("DM");
    sdm.Connector().attachHotelDatabase(db_);
}

TFDM::~TFDM() {
    db_.close();
}
