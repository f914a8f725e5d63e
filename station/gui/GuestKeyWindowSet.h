#pragma once

#include "GuestKeyWindows.h"

#include <QString>
#include <functional>
#include <memory>

class GuestKeyInfoModel;
class GuestKeyWriteModel;
class GuestKeyWriter;
class KeyInfoList;
class SettingsReader;
class SqlStatements;
class Station;
class StationPresence;
class TFGuestKeyInfo;
class TFGuestKeyWrite;
class TFKeyStatus;
class TVelmoraDB;
struct CurrentUserState;

// The guest key writing and lookup windows with the logic behind them, and the key status window, as the key
// information window drives them. Created hidden with the station's other key windows; a key written replaces
// its slot's line in the key information list.
class GuestKeyWindowSet : public GuestKeyWindows {
public:
    struct Services {
        Station& station;
        SqlStatements& statements;
        TVelmoraDB& db;
        SettingsReader& settings;
        const CurrentUserState& user;
        // "Varnix Anahtar Uretim No Degistirme" and the like: true when the operation may go on.
        std::function<bool(const QString& operationName)> checkOperationPassword;
        // The program's error box.
        std::function<void(const QString& text)> showError;
    };

    explicit GuestKeyWindowSet(const Services& services);
    ~GuestKeyWindowSet() override;

    void hideWriteWindow() override;
    void showWriteWindow(const GuestKeyWritePreparation& preparation) override;
    void hideLookupWindow() override;
    void showLookupWindow(const GuestKeyLookupPreparation& preparation) override;
    void showKeyStatusWindow(const QString& room) override;
    void hideKeyStatusWindow() override;

    TFGuestKeyWrite* writeWindow() const { return writeWindow_.get(); }
    TFGuestKeyInfo* lookupWindow() const { return lookupWindow_.get(); }
    TFKeyStatus* keyStatusWindow() const { return keyStatusWindow_.get(); }

private:
    std::unique_ptr<GuestKeyWriteModel> writeModel_;
    std::unique_ptr<GuestKeyWriter> writer_;
    std::unique_ptr<GuestKeyInfoModel> lookupModel_;
    std::unique_ptr<TFGuestKeyWrite> writeWindow_;
    std::unique_ptr<TFGuestKeyInfo> lookupWindow_;
    std::unique_ptr<TFKeyStatus> keyStatusWindow_;
    // Held while the station runs: other stations see that its writes under way are its own.
    std::unique_ptr<StationPresence> presence_;
};
