#include "reports/windows/ReportsWindow.h"

#include "reports/ReportRender.h"
#include "reports/ReportSource.h"
#include "settings/DataDirectory.h"
#include "station/MessageBoxes.h"
#include "store/DatabaseNames.h"
#include "texts/TextId.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;
constexpr QSize kInitialSize{760, 620};

} // namespace

ReportsWindow::ReportsWindow(Services services, QWidget* parent) : QDialog(parent), m_services(std::move(services))
{
    const InterfaceTexts& texts = m_services.texts;
    setWindowTitle(texts.Text(TextId::ReportsTitle));
    resize(kInitialSize);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    for (int id : {TextId::ReportMonth, TextId::ReportYear, TextId::ReportRecords})
        m_kind->addItem(texts.Text(id));
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("year"));
    m_year->setRange(kFirstYear, kLastYear);
    m_month = new QSpinBox(this);
    m_month->setObjectName(QStringLiteral("month"));
    m_month->setRange(1, 12);
    const QDate today = QDate::currentDate();
    m_year->setValue(today.year());
    m_month->setValue(today.month());
    auto* show = new QPushButton(texts.Text(TextId::ReportShow), this);
    show->setObjectName(QStringLiteral("show"));

    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("report"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* save = new QPushButton(texts.Text(TextId::ReportSave), this);
    save->setObjectName(QStringLiteral("save"));
    auto* print = new QPushButton(texts.Text(TextId::ReportPrint), this);
    print->setObjectName(QStringLiteral("print"));
    auto* close = new QPushButton(texts.Text(TextId::ReportClose), this);
    close->setObjectName(QStringLiteral("close"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(m_kind);
    choice->addWidget(m_year);
    choice->addWidget(m_month);
    choice->addWidget(show);
    choice->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_view);
    layout->addLayout(buttons);

    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_month->setEnabled(index == 0);
        m_year->setEnabled(index != 2);
        ShowChosen();
    });
    connect(show, &QPushButton::clicked, this, &ReportsWindow::ShowChosen);
    connect(save, &QPushButton::clicked, this, &ReportsWindow::OnSave);
    connect(print, &QPushButton::clicked, this, &ReportsWindow::OnPrint);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // A folder without a database shows why, instead of creating an empty one.
    const QString databasePath
        = QDir(m_services.dataDirectory).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
    if (QFile::exists(databasePath))
        m_archive = LoadClimateArchive(m_services.dataDirectory, m_services.boxes);
    ShowChosen();
}

QString ReportsWindow::Text() const
{
    return m_view->toPlainText();
}

ReportRequest ReportsWindow::Chosen() const
{
    switch (m_kind->currentIndex()) {
    case 0: return {ReportRequest::Kind::Month, m_year->value(), m_month->value()};
    case 1: return {ReportRequest::Kind::Year, m_year->value()};
    default: return {ReportRequest::Kind::Records};
    }
}

void ReportsWindow::ShowChosen()
{
    Show(Chosen());
}

void ReportsWindow::Show(const ReportRequest& request)
{
    m_view->setPlainText(m_archive ? ReportText(*m_archive, request) : m_services.texts.Text(TextId::ReportNoHistory));
}

bool ReportsWindow::SaveTo(const QString& path)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Text().toUtf8());
        if (file.commit())
            return true;
    }
    m_services.boxes.Show({m_services.texts.Text(TextId::ReportNotWritten).arg(QDir::toNativeSeparators(path)),
                           windowTitle(), BoxIcon::Error});
    return false;
}

void ReportsWindow::PrintOn(QPrinter& printer) const
{
    QTextDocument document;
    document.setDefaultFont(m_view->font());
    document.setPlainText(Text());
    document.print(&printer);
}

void ReportsWindow::OnSave()
{
    const QString path = QFileDialog::getSaveFileName(this, windowTitle(), m_services.dataDirectory,
                                                      m_services.texts.Text(TextId::ReportTextFiles));
    if (!path.isEmpty())
        SaveTo(path);
}

void ReportsWindow::OnPrint()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}
