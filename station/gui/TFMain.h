#pragma once

#include "HandlerGuard.h"
#include "StationView.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class GuestKeyWindows;
class MessageService;
class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class SerialSettingsSource;
class SettingsReader;
class Station;
class TFKeyInfo;
class TFPrompt;

// The station's main window: the menu, the status bar with the encoder's state, the hidden
// communication trace, and the station it drives (encoder port, polling, key windows).
class TFMain : public QMainWindow, public StationView {
    Q_OBJECT
public:
    // The framework's commands behind the "Sistem" menu.
    struct FrameworkCommands {
        // Shows the login window; false when nobody logged in (the program then ends).
        std::function<bool()> login;
        // "Açılışta Varsayılan Otel Veritabanını Değiştir".
        std::function<void()> changeDefaultDatabase;
        // "Otel Veritabanını Değiştir" (asks the system password itself).
        std::function<void()> changeHotelDatabase;
        // "Çalışma Parametreleri": the settings table after the system password.
        std::function<void()> editWorkingParameters;
        // "Anahtar Yazma Logu" and "Oda Anahtarları": the key write log and the room key register.
        std::function<void()> openKeyWriteLog;
        std::function<void()> openRoomKeys;
    };
    // Runs the serial settings dialog ("Bağlantı Ayarları") over the window.
    using SerialSettingsDialog = std::function<void(QWidget* parent)>;
    // Creates the guest key writing and lookup windows for the station, with the key windows.
    using GuestKeyWindowFactory = std::function<std::unique_ptr<GuestKeyWindows>(Station& station)>;

    static constexpr int PanelCount = 4;

    TFMain(MessageService& messages, SettingsReader& settings, SerialSettingsSource& serialSettings,
           FrameworkCommands framework, SerialSettingsDialog serialDialog, QWidget* parent = nullptr);
    ~TFMain() override;

    // Start-up once the window is shown (runs by itself after the first show). False when
    // the login was cancelled; the window then closes and the program ends.
    bool startUp();
    bool startedUp() const { return startedUp_; }

    void setStatusPanel(int panel, const QString& text);
    QString statusPanel(int panel) const;

    // Set before start-up; without it "Yeni &Asıl", "Yeni &Kopya" and a double click open nothing.
    void setGuestKeyWindowFactory(GuestKeyWindowFactory factory) {
        guestKeyWindowFactory_ = std::move(factory);
    }
    GuestKeyWindows* guestKeyWindows() const { return guestKeyWindows_.get(); }

    Station& station() { return *station_; }
    TFKeyInfo* keyInfoWindow() const { return keyInfo_; }
    TFPrompt* promptWindow() const { return prompt_; }
    // A menu entry by its object name (tests and scripts).
    QAction* menuAction(const QString& name) const;

    // The station's view of this window and its key windows.
    void setConnectionText(const QString& text) override;
    void showKeyWindow() override;
    void hideKeyWindow() override;
    void showPrompt() override;
    void hidePrompt() override;
    bool promptVisible() const override;
    void appendTrace(const QString& line) override;

signals:
    // Start-up has ended: with a logged-in user and a running station, or cancelled.
    void startUpFinished(bool loggedIn);
    // The window was closed: the program ends, whatever other window is still open.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildCentralArea();
    void buildStatusBar();
    void createKeyWindows();
    QAction* addAction(QMenu* menu, const QString& name, const QString& caption, std::function<void()> run);
    // The command of an entry that talks to the encoder: run once no exchange runs.
    std::function<void()> whenIdle(std::function<void()> command);
    void login();
    void openSerialSettings();

    MessageService& messages_;
    // Menu commands and the start-up show what they raise in the error box.
    HandlerGuard guard_;
    FrameworkCommands framework_;
    SerialSettingsDialog serialDialog_;
    Station* station_;
    QList<QLabel*> panels_;
    QPlainTextEdit* memoIletisim_ = nullptr;
    QLabel* lblIletisim_ = nullptr;
    QLabel* lblTalimat_ = nullptr; // the instruction to lay a transponder, empty while its slots show
    QCheckBox* cbIletisimGosterilsin_ = nullptr;
    TFKeyInfo* keyInfo_ = nullptr;
    TFPrompt* prompt_ = nullptr;
    GuestKeyWindowFactory guestKeyWindowFactory_;
    std::unique_ptr<GuestKeyWindows> guestKeyWindows_;
    bool startUpScheduled_ = false;
    bool startedUp_ = false;
};
