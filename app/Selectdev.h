#pragma once

#include "link/ConsoleAddress.h"
#include "link/ConsoleProbe.h"
#include "texts/InterfaceTexts.h"

#include <QDialog>

#include <chrono>
#include <memory>

class QComboBox;
class QLabel;
class QTimer;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StationLink;

// The console picker: lists the consoles discovery has heard, by name, and
// makes the chosen one the link's console (a different one ends the current
// connection). OK needs a chosen entry, so an empty list changes nothing.
//
// A console that discovery cannot reach (another subnet, a VPN) is given by
// its address instead: Connect tries it at once, away from the window's
// thread, and only a console that answers becomes the link's console. Search
// again asks the network once more; the list takes in every console heard
// while the picker is open.
class Selectdev : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 337;
    static constexpr int kDeviceList = 1222;
    static constexpr int kOk = 1229;
    static constexpr int kSearchAgain = 1230;
    static constexpr int kAddress = 1231;
    static constexpr int kPort = 1232;
    static constexpr int kConnect = 1233;
    static constexpr int kMessage = 1234;

    // How often the list looks for consoles heard meanwhile.
    static constexpr std::chrono::milliseconds kListRefresh{500};
    // How long Search again waits for answers before it says how it ended:
    // a console answers a discovery at once, well within its receive deadline.
    static constexpr std::chrono::milliseconds kSearchTime{5000};

    Selectdev(StationLink& link, InterfaceTexts texts, QWidget* parent = nullptr,
              std::chrono::milliseconds searchTime = kSearchTime);
    ~Selectdev() override;

private:
    void FillList();
    void OnOk();
    void OnSearchAgain();
    void OnSearchEnded();
    void OnConnect();
    void OnTried(const ConsoleAddress& address, const ConsoleProbe::Result& result);
    void ShowTrying(bool trying);
    QString CannotConnectText(const QString& address, const QString& reason) const;
    QString ReasonText(const ConsoleProbe::Result& result) const;

    StationLink& m_link;
    const InterfaceTexts m_texts;
    QComboBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_searchAgain;
    QLineEdit* m_address;
    QSpinBox* m_port;
    QPushButton* m_connect;
    QLabel* m_message;
    QTimer* m_searchEnd;
    std::unique_ptr<ConsoleProbe> m_probe;
};
