#pragma once

#include <QDialog>

class InterfaceTexts;
class QComboBox;

// The interface language dialog: lists the ten languages, pre-selects the one
// Main.ini names, and on Save writes the chosen one back. The new language
// applies from the next start.
class Language : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 328;
    static constexpr int kLanguageList = 1222;
    static constexpr int kLanguageLabel = 1233;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    Language(const QString& settingsPath, const InterfaceTexts& texts, QWidget* parent = nullptr);

private:
    void OnOk();

    QString m_settingsPath;
    QComboBox* m_list;
};
