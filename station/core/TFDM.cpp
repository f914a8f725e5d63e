/*
 * Attaches its own connection to the hotel database, then updates the station's schema through the
 * shared module's connection.
 */
#include "TFDM.h"

#include "DatabaseConnector.h"
#include "StationSchema.h"
#include "TFSDM.h"

TFDM::TFDM(TFSDM& sdm, QObject* parent) : QObject(parent) {
    setObjectName("DM");
    sdm.Connector().attachHotelDatabase(db_);
    StationSchema::update(sdm.DB(), sdm.Settings(), sdm.Messages());
}

TFDM::~TFDM() {
    db_.close();
}
