#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class InterfaceTexts;
class QLabel;

// The About box: version, the copyright line and the web link of Main.ini.
// A click on the link opens it, but only when it is an http or https address;
// anything else in the settings file (a program, a local file) is never run.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 100;
    static constexpr int kIcon = 128;
    static constexpr int kLink = 1234;
    static constexpr int kVersion = 1235;
    static constexpr int kCopyright = 1236;
    static constexpr int kOk = 1;

    using LinkOpener = std::function<bool(const QUrl&)>;

    CAboutDlg(const QString& settingsPath, const InterfaceTexts& texts, QWidget* parent = nullptr,
              LinkOpener openLink = DefaultOpener());

    // An absolute http or https address with a host.
    static bool IsOpenableLink(const QUrl& url);
    static LinkOpener DefaultOpener();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_linkText;
    QUrl m_url;
    QLabel* m_link;
    LinkOpener m_openLink;
};
