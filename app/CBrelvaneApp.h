#pragma once

#include "app/InterfaceTexts.h"
#include "app/ProgramOptions.h"
#include "app/QtMessageBoxes.h"
#include "app/SingleInstanceLock.h"
#include "app/UiThreadCall.h"
#include "link/StationLink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CMainFrame;
class CopyDataChannel;

// The program: keeps one copy running, prepares the data folder and the
// interface language, lets the user pick the network adapter, then builds the
// main window with its document and view and starts the device link. Its
// destruction stops every thread of the link before the windows go.
class CBrelvaneApp {
public:
    // What start-up shows before the main window; tests answer for the user.
    struct StartupDialogs {
        // The Language dialog of the first start.
        std::function<void(const QString& settingsPath, const InterfaceTexts& texts)> chooseLanguage;
        // The adapter picker; false when the user closed it.
        std::function<bool(StationLink& link)> pickAdapter;
    };
    // Starts a program detached from this one; true when it started.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    struct Environment {
        QString runtimeDir = SingleInstanceLock::DefaultDirectory(); // the lock and the text channel
        QString program;                                             // this program's executable
        QStringList arguments;                                       // this run's arguments, for the restart
        StartupDialogs dialogs = RealDialogs();
        ProgramStarter startProgram = StartDetached;
        LinkOptions link{};
    };

    CBrelvaneApp(ProgramOptions options, Environment environment);
    ~CBrelvaneApp();
    CBrelvaneApp(const CBrelvaneApp&) = delete;
    CBrelvaneApp& operator=(const CBrelvaneApp&) = delete;

    // True when the main window is up and the program runs; false when it
    // ends at once (another copy runs, or the user closed a start-up dialog).
    bool InitInstance();

    const QString& DataDir() const { return m_strDataDir; }
    QString SettingsPath() const;
    CMainFrame* MainFrame() const { return m_frame.get(); }
    MessageBoxes& Boxes() { return m_boxes; }
    StationLink& Link() { return m_link; }

    static StartupDialogs RealDialogs();
    static bool StartDetached(const QString& program, const QStringList& arguments);

private:
    void RestartProgram();

    const ProgramOptions m_options;
    Environment m_environment;
    QString m_strDataDir;
    InterfaceTexts m_texts;

    UiThreadCall m_uiThread;
    QtMessageBoxes m_boxes{m_uiThread};
    SingleInstanceLock m_hInstanceMutex;
    StationLink m_link;
    std::unique_ptr<CopyDataChannel> m_copyData;
    std::unique_ptr<CMainFrame> m_frame;
};
