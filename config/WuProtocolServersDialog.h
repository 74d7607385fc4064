#pragma once

#include "config/UploadDialog.h"
#include "upload/UploadSettingsFile.h"
#include "upload/UploadTargetDescription.h"

#include <optional>
#include <vector>

class InterfaceTexts;
class MessageBoxes;
class PasswordVault;
class QListWidget;
class UploadStatusLine;

// The WU-protocol servers of Main.ini as a list, one row per [WUProtocolN]
// section (its Name and URL). Add opens the account dialog of the registry's
// description for a number never given before, Edit the chosen server's, and
// Remove takes its section out (the uploads drop its queue when they next
// start). The custom server, once written in its section, is one of them.
class WuProtocolServersDialog : public UploadDialog {
    Q_OBJECT

public:
    WuProtocolServersDialog(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                            const InterfaceTexts& texts, QWidget* parent = nullptr);

    void ShowUploadStatus(const QString& text) override;
    // Closing (the Close button, Escape, the window's close) accepts once something changed.
    void reject() override;
    // The servers shown when it opened, and every one added since.
    std::vector<UploadTarget> SavedTargets(std::vector<UploadTarget> shown) const override;

private:
    void BuildControls();
    void Fill();
    std::optional<UploadTargetDescription> Chosen() const;
    void Add();
    void Edit();
    void Remove();
    // Runs the account dialog of one server; true when it saved.
    bool EditAccount(const UploadTargetDescription& server);

    const PasswordVault& m_vault;
    UploadSettingsFile m_file;
    MessageBoxes& m_boxes;
    const InterfaceTexts& m_texts;
    std::vector<UploadTargetDescription> m_servers; // in the list's order
    std::vector<UploadTarget> m_changed;
    QListWidget* m_list = nullptr;
    UploadStatusLine* m_status = nullptr;
};
