/*
 * Builds the main window and the Station it creates and drives. Every menu entry runs through
 * guard_, so what it throws is shown in the error box; entries that talk to the encoder also wait,
 * through whenIdle, until no exchange runs. Start-up waits for the event loop after the first
 * show: it logs in, starts the station and creates the key information, prompt and guest key
 * windows. As the StationView, the window lets the station set the instruction, status panels and
 * trace and show or hide the key windows. Closing shuts the station down and hides those windows;
 * the destructor deletes them, since they have no parent.
 */
#include "TFMain.h"

#include "ExchangeControlLock.h"
#include "GuestKeyWindows.h"
#include "MessageService.h"
#include "ScreenPlacement.h"
#include "Station.h"
#include "TFKeyInfo.h"
#include "TFPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

// Pixel widths of the status panels in panel order; buildStatusBar makes one label per entry, so
// valid panel numbers are 0 to 3, and panel 0 holds the connection text.
const int PanelWidths[TFMain::PanelCount] = {80, 300, 120, 180};

// The encoder with a card on it, drawn rather than shipped as an image file.
QPixmap encoderPicture() {
    QPixmap pixmap(180, 130);
    // Transparent fill so only the painted shapes show on the window's background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 70), 2));
    painter.setBrush(QColor(90, 95, 110));
    painter.drawRoundedRect(QRectF(10, 55, 160, 65), 10, 10);
    painter.setBrush(QColor(40, 160, 70));
    painter.drawEllipse(QPointF(150, 105), 5, 5);
    painter.setBrush(QColor(235, 240, 250));
    painter.drawRoundedRect(QRectF(45, 10, 90, 58), 6, 6);
    painter.setPen(QPen(QColor(30, 90, 170), 3));
    // Qt angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 120, so it
    // runs from 30 to 150 degrees over the top of the card.
    painter.drawArc(QRectF(70, 22, 40, 34), 30 * 16, 120 * 16);
    painter.drawArc(QRectF(78, 30, 24, 20), 30 * 16, 120 * 16);
    return pixmap;
}

const QString InstructionText = QStringLiteral("Transponderi varnixe koyunuz...");

QLabel* logoLabel(QWidget* parent) {
    auto* logo = new QLabel("Velmora\nKapı Kilit", parent);
    logo->setObjectName("imgLogo");
    logo->setAlignment(Qt::AlignCenter);
    QFont font = logo->font();
    font.setPointSize(font.pointSize() + 8);
    font.setBold(true);
    logo->setFont(font);
    logo->setStyleSheet("color: #1e5aa8;");
    // The whole name, whatever the window's size and the desktop's font.
    logo->setMinimumSize(logo->sizeHint());
    return logo;
}

} // namespace

TFMain::TFMain(MessageService& messages, SettingsReader& settings, SerialSettingsSource& serialSettings,
               FrameworkCommands framework, SerialSettingsDialog serialDialog, QWidget* parent)
    : QMainWindow(parent), messages_(messages), guard_(this, messages), framework_(std::move(framework)),
      serialDialog_(std::move(serialDialog)) {
    setObjectName("FMain");
    setWindowTitle("Velmora Kapı Kilit");
    // The station is a child of this window, and the window is passed as its view.
    station_ = new Station(messages, settings, serialSettings, *this, this);
    buildMenu();
    // "Bağlantı Ayarları" stays reachable: it is what mends a wrong port.
    new ExchangeControlLock(
        station_->link(),
        {menuAction("mnVarnixVersiyon"), menuAction("mnProjeKodu"), menuAction("mnTransponderOku")}, this);
    buildCentralArea();
    buildStatusBar();
    // The sink is cleared first in the destructor, so no message reaches the panel labels while
    // the window is torn down.
    messages_.setStatusSink([this](int panel, const QString& text) { setStatusPanel(panel, text); });
    resize(720, 420);
    CenterOnScreen(this);
}

// Order matters: the guest key windows are detached from the key actions before they are
// destroyed, so the actions keep no pointer to freed windows. keyInfo_ and prompt_ are top-level
// windows with no parent, so they are deleted here by hand.
TFMain::~TFMain() {
    messages_.setStatusSink({});
    station_->shutDown();
    station_->keyActions().setGuestKeyWindows(nullptr);
    guestKeyWindows_.reset();
    delete keyInfo_;
    delete prompt_;
}

QAction* TFMain::addAction(QMenu* menu, const QString& name, const QString& caption,
                           std::function<void()> run) {
    // A null menu puts the entry straight on the menu bar, as with "Transponderi &Oku".
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] { guard_.run(run); });
    return action;
}

// The guard runs inside the delayed call, so an error raised when the command finally runs still
// reaches the error box.
std::function<void()> TFMain::whenIdle(std::function<void()> command) {
    return [this, command = std::move(command)] {
        station_->link().runWhenIdle(this, [this, command] { guard_.run(command); });
    };
}

void TFMain::buildMenu() {
    QMenu* system = menuBar()->addMenu("Sistem");
    system->setObjectName("mnSistem");
    addAction(system, "mnSistemeGiris", "Sisteme Giriş", [this] { login(); });
    QMenu* database = system->addMenu("Otel Veritabanı İşlemleri");
    database->setObjectName("mnOtelVeritabani");
    addAction(database, "mnVarsayilanVeritabani", "Açılışta Varsayılan Otel Veritabanını Değiştir", [this] {
        if (framework_.changeDefaultDatabase)
            framework_.changeDefaultDatabase();
    });
    addAction(database, "mnVeritabaniDegistir", "Otel Veritabanını Değiştir", [this] {
        if (framework_.changeHotelDatabase)
            framework_.changeHotelDatabase();
    });
    // Goes through whenIdle so the dialog that changes the port never opens during an exchange.
    addAction(system, "mnBaglantiAyarlari", "Bağlantı Ayarları", whenIdle([this] { openSerialSettings(); }));
    addAction(system, "mnCalismaParametreleri", "Çalışma Parametreleri", [this] {
        if (framework_.editWorkingParameters)
            framework_.editWorkingParameters();
    });
    addAction(system, "mnAnahtarYazmaLogu", "Anahtar Yazma Logu", [this] {
        if (framework_.openKeyWriteLog)
            framework_.openKeyWriteLog();
    });
    addAction(system, "mnVarnixVersiyon", "Varnix Versiyon",
              whenIdle([this] { station_->commands().showEncoderVersion(); }));
    addAction(system, "mnProjeKodu", "Proje Kodu",
              whenIdle([this] { station_->commands().showProjectCode(); }));
    system->addSeparator();
    addAction(system, "mnCikis", "Çıkış", [this] { close(); });
    addAction(nullptr, "mnTransponderOku", "Transponderi &Oku",
              whenIdle([this] { station_->commands().readTransponder(); }));
    addAction(nullptr, "mnOdaAnahtarlari", "Oda Anahtarları", [this] {
        if (framework_.openRoomKeys)
            framework_.openRoomKeys();
    });
    addAction(nullptr, "mnAnahtarDurumu", "Anahtar &Durumu", [this] {
        // Does nothing before start-up has created the guest key windows, or when no factory was
        // set.
        if (guestKeyWindows_)
            guestKeyWindows_->showKeyStatusWindow({});
    });
}

void TFMain::buildCentralArea() {
    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);

    auto* device = new QLabel(central);
    device->setObjectName("imgVarnix");
    device->setPixmap(encoderPicture());
    lblTalimat_ = new QLabel(InstructionText, central);
    lblTalimat_->setObjectName("lblTalimat");
    QFont font = lblTalimat_->font();
    font.setPointSize(font.pointSize() + 6);
    lblTalimat_->setFont(font);
    lblTalimat_->setAlignment(Qt::AlignCenter);

    // The communication trace: kept out of sight, written only while its box is checked.
    lblIletisim_ = new QLabel("İletişim ", central);
    lblIletisim_->setObjectName("lblIletisim");
    cbIletisimGosterilsin_ = new QCheckBox("İletişim Gösterilsin", central);
    cbIletisimGosterilsin_->setObjectName("cbIletisimGosterilsin");
    memoIletisim_ = new QPlainTextEdit(central);
    memoIletisim_->setObjectName("memoIletisim");
    memoIletisim_->setReadOnly(true);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{lblIletisim_, cbIletisimGosterilsin_, memoIletisim_})
        hidden->setVisible(false);
    // The trace is turned on or off on the link; appendTrace writes the lines that arrive into the
    // memo.
    connect(cbIletisimGosterilsin_, &QCheckBox::toggled, this,
            [this](bool on) { station_->link().setTraceEnabled(on); });

    layout->addWidget(device, 0, 0, Qt::AlignCenter);
    layout->addWidget(logoLabel(central), 0, 1, Qt::AlignCenter);
    layout->addWidget(lblTalimat_, 1, 0, 1, 2);
    layout->addWidget(lblIletisim_, 2, 0);
    layout->addWidget(cbIletisimGosterilsin_, 2, 1);
    layout->addWidget(memoIletisim_, 3, 0, 1, 2);
    setCentralWidget(central);
}

void TFMain::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("SB");
    bar->setSizeGripEnabled(false);
    for (int width : PanelWidths) {
        auto* panel = new QLabel(bar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(width);
        bar->addWidget(panel);
        panels_.append(panel);
    }
    setStatusBar(bar);
}

void TFMain::setStatusPanel(int panel, const QString& text) {
    // A panel number out of range is ignored. repaint paints at once instead of waiting for the
    // event loop.
    if (panel >= 0 && panel < panels_.size()) {
        panels_[panel]->setText(text);
        panels_[panel]->setToolTip(text);
        panels_[panel]->repaint();
    }
}

QString TFMain::statusPanel(int panel) const {
    return panel >= 0 && panel < panels_.size() ? panels_[panel]->text() : QString();
}

QAction* TFMain::menuAction(const QString& name) const {
    return findChild<QAction*>(name);
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show schedules start-up. The zero timer runs it after the show has finished,
    // and startedUp_ skips it when startUp was already called directly.
    if (!startUpScheduled_) {
        startUpScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!startedUp_)
                startUp();
        });
    }
}

bool TFMain::startUp() {
    // Marking it scheduled here keeps a later first show from starting up a second time after a
    // direct call.
    startUpScheduled_ = true;
    bool loggedIn = false;
    // If station start-up throws, the guard shows the error and loggedIn stays false, so the
    // program ends as after a cancelled login.
    guard_.run([&] {
        // With no login command set, the login counts as successful.
        loggedIn = station_->startUp([this] { return !framework_.login || framework_.login(); },
                                     [this] { createKeyWindows(); });
    });
    startedUp_ = loggedIn;
    emit startUpFinished(loggedIn);
    if (!loggedIn)
        QTimer::singleShot(0, this, &QWidget::close);
    return loggedIn;
}

void TFMain::createKeyWindows() {
    // Key windows are created once, however often this is called.
    if (keyInfo_)
        return;
    keyInfo_ = new TFKeyInfo(station_->keyList(), station_->keyActions());
    // The lock is a child of the key window and goes with it; the close button is left out of it
    // and always works.
    new ExchangeControlLock(station_->link(),
                            {keyInfo_->newOriginalButton(), keyInfo_->newCopyButton(),
                             keyInfo_->eraseButton(), keyInfo_->eraseAllButton(),
                             keyInfo_->keyStatusButton()},
                            keyInfo_);
    prompt_ = new TFPrompt;
    // Without a factory guestKeyWindows_ stays null, and the key actions get no guest key windows.
    if (guestKeyWindowFactory_) {
        guestKeyWindows_ = guestKeyWindowFactory_(*station_);
        station_->keyActions().setGuestKeyWindows(guestKeyWindows_.get());
    }
}

void TFMain::closeEvent(QCloseEvent* event) {
    // The station is shut down before its windows are hidden; the destructor shuts it down again.
    station_->shutDown();
    if (keyInfo_)
        keyInfo_->hide();
    if (prompt_)
        prompt_->hide();
    if (guestKeyWindows_) {
        guestKeyWindows_->hideWriteWindow();
        guestKeyWindows_->hideLookupWindow();
        guestKeyWindows_->hideKeyStatusWindow();
    }
    QMainWindow::closeEvent(event);
    // closed is sent only when the close was accepted.
    if (event->isAccepted())
        emit closed();
}

// A failed or cancelled login from the menu ends the program, as at start-up.
void TFMain::login() {
    if (framework_.login && !framework_.login())
        close();
}

void TFMain::openSerialSettings() {
    {
        // Polling is paused only inside this block, so the pause has ended before the station is
        // told the settings changed.
        PollingTimer::Pause pause(station_->timer());
        if (serialDialog_)
            serialDialog_(this);
    }
    station_->serialSettingsChanged();
}

void TFMain::setConnectionText(const QString& text) {
    setStatusPanel(0, text);
}

void TFMain::showKeyWindow() {
    lblTalimat_->clear();
    if (keyInfo_) {
        keyInfo_->show();
        keyInfo_->raise();
    }
}

void TFMain::hideKeyWindow() {
    lblTalimat_->setText(InstructionText);
    if (keyInfo_)
        keyInfo_->hide();
}

void TFMain::showPrompt() {
    if (prompt_) {
        prompt_->show();
        prompt_->raise();
    }
}

void TFMain::hidePrompt() {
    if (prompt_)
        prompt_->hide();
}

bool TFMain::promptVisible() const {
    return prompt_ && prompt_->isVisible();
}

void TFMain::appendTrace(const QString& line) {
    memoIletisim_->appendPlainText(line);
}
