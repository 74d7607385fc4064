#pragma once

#include "reports/ClimateArchive.h"
#include "reports/ReportRender.h"
#include "texts/InterfaceTexts.h"

#include <QDialog>

#include <optional>

class MessageBoxes;
class QComboBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

// The climate reports of the data folder in a fixed-width view: a month, a
// year or the records, with Save and Print. The archive's days are read once,
// when the window opens.
class ReportsWindow : public QDialog {
    Q_OBJECT

public:
    struct Services {
        InterfaceTexts texts;
        MessageBoxes& boxes;
        QString dataDirectory;
    };

    ReportsWindow(Services services, QWidget* parent = nullptr);

    // The text shown, and the report it shows (the month or year chosen, or the records).
    QString Text() const;
    void Show(const ReportRequest& request);

    // Writes the text shown to the file (Save after its file dialog); false, after a message, when it cannot.
    bool SaveTo(const QString& path);
    void PrintOn(QPrinter& printer) const;

private:
    ReportRequest Chosen() const;
    void ShowChosen();
    void OnSave();
    void OnPrint();

    Services m_services;
    std::optional<ClimateArchive> m_archive;
    QComboBox* m_kind = nullptr;
    QSpinBox* m_year = nullptr;
    QSpinBox* m_month = nullptr;
    QPlainTextEdit* m_view = nullptr;
};
