/*
 * Builds the guest key write and lookup models, the encoder writer and the three windows from the
 * station's services, and forwards the show and hide calls of the GuestKeyWindows interface to
 * them. Models and writer are made before the windows that keep references to them; since the
 * members are declared in that order, the windows are also destroyed before them. Each key the
 * write window reports as written replaces that slot's line in the station's key list.
 */
#include "GuestKeyWindowSet.h"

#include "ExchangeControlLock.h"
#include "GuestKeyInfoModel.h"
#include "GuestKeyWriteModel.h"
#include "GuestKeyWriter.h"
#include "InterruptedKeyWrites.h"
#include "KeyInfoList.h"
#include "KeyOptionSettings.h"
#include "SlotLineText.h"
#include "Station.h"
#include "StationPresence.h"
#include "TFGuestKeyInfo.h"
#include "TFGuestKeyWrite.h"
#include "TFKeyStatus.h"
#include "TVelmoraDB.h"

#include <QPushButton>

GuestKeyWindowSet::GuestKeyWindowSet(const Services& services) {
    Station& station = services.station;
    const KeyOptionSettings options = KeyOptionSettings::read(services.settings);
    writeModel_ = std::make_unique<GuestKeyWriteModel>(station.stationMessages(), services.statements,
                                                       services.checkOperationPassword);
    writer_ = std::make_unique<GuestKeyWriter>(station.stationMessages(), station.link(), services.statements,
                                               services.db, station.keyWritingSettings(), services.user);
    lookupModel_ = std::make_unique<GuestKeyInfoModel>(station.stationMessages(), services.statements,
                                                       services.db, services.settings);
    writeWindow_ = std::make_unique<TFGuestKeyWrite>(*writeModel_, *writer_, options);
    // Not stored here: the link, the write window's save button and the write window itself are
    // all it is given.
    new ExchangeControlLock(station.link(), {writeWindow_->saveButton()}, writeWindow_.get());
    lookupWindow_ = std::make_unique<TFGuestKeyInfo>(*lookupModel_, options);
    writeWindow_->setErrorHandler(services.showError);
    lookupWindow_->setErrorHandler(services.showError);
    keyStatusWindow_ = std::make_unique<TFKeyStatus>(services.db);
    keyStatusWindow_->setErrorHandler(services.showError);
    KeyInfoList& list = station.keyList();
    // The list is captured by reference, so the station that owns it must outlive the write
    // window.
    writeWindow_->setWrittenHandler([&list](int slot, const KeySlotRecord& record) {
        list.setLine(slot, SlotLineText::kindLine(record));
    });
    // The windows are made right after the login: the clerk hears now of keys a stopped station left.
    presence_ = std::make_unique<StationPresence>(services.db, station.keyWritingSettings().StationName);
    InterruptedKeyWrites::tellAtStartUp(services.statements, station.stationMessages(), *presence_);
}

// Defaulted here rather than in the header because the member types are only forward-declared
// there and the unique_ptr deleters need them complete.
GuestKeyWindowSet::~GuestKeyWindowSet() = default;

void GuestKeyWindowSet::hideWriteWindow() {
    writeWindow_->hide();
}

// The write window decides for itself whether it appears: a failed preparation leaves it hidden.
void GuestKeyWindowSet::showWriteWindow(const GuestKeyWritePreparation& preparation) {
    writeWindow_->showPrepared(preparation);
}

void GuestKeyWindowSet::hideLookupWindow() {
    lookupWindow_->hide();
}

void GuestKeyWindowSet::showLookupWindow(const GuestKeyLookupPreparation& preparation) {
    lookupWindow_->showPrepared(preparation);
}

void GuestKeyWindowSet::showKeyStatusWindow(const QString& room) {
    keyStatusWindow_->showRoom(room);
}

void GuestKeyWindowSet::hideKeyStatusWindow() {
    keyStatusWindow_->hide();
}
