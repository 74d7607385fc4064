#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class StationLink;

// The console picker: lists the consoles discovery has heard, by name, and
// makes the chosen one the link's console (a different one ends the current
// connection). OK needs a chosen entry, so an empty list changes nothing.
class Selectdev : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 337;
    static constexpr int kDeviceList = 1222;
    static constexpr int kOk = 1229;

    explicit Selectdev(StationLink& link, QWidget* parent = nullptr);

private:
    void OnOk();

    StationLink& m_link;
    QComboBox* m_list;
    QPushButton* m_ok;
};
