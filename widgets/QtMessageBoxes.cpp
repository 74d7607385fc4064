#include "widgets/QtMessageBoxes.h"

#include "widgets/NoticeBoxQueue.h"
#include "widgets/UiThreadCall.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon ToQt(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(BoxResult button)
{
    switch (button) {
    case BoxResult::Ok: return QMessageBox::Ok;
    case BoxResult::Cancel: return QMessageBox::Cancel;
    case BoxResult::Yes: return QMessageBox::Yes;
    case BoxResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons ToQt(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

BoxResult FromQt(int button, BoxButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return BoxResult::Ok;
    case QMessageBox::Yes: return BoxResult::Yes;
    case QMessageBox::No: return BoxResult::No;
    case QMessageBox::Cancel: return BoxResult::Cancel;
    default:
        // Closed with Escape or the close box.
        return QtMessageBoxes::UnansweredResult(buttons);
    }
}

} // namespace

QtMessageBoxes::QtMessageBoxes(UiThreadCall& uiThread, Presenter presenter)
    : m_uiThread(uiThread)
    , m_presenter(std::move(presenter))
    , m_notices(std::make_shared<NoticeBoxQueue>(m_presenter))
{
}

QtMessageBoxes::~QtMessageBoxes() = default;

BoxResult QtMessageBoxes::Show(const MessageBoxRequest& request)
{
    const auto answer = m_uiThread.RunForResult([presenter = m_presenter, request] { return presenter(request); });
    return answer.value_or(UnansweredResult(request.buttons));
}

void QtMessageBoxes::Notify(const MessageBoxRequest& request)
{
    m_uiThread.Post([notices = m_notices, request] { notices->Add(request); });
}

BoxResult QtMessageBoxes::ShowMessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(ToQt(request.icon), request.caption, request.text, ToQt(request.buttons),
                    QApplication::activeWindow());
    box.setDefaultButton(ToQt(request.defaultButton));
    return FromQt(box.exec(), request.buttons);
}

BoxResult QtMessageBoxes::UnansweredResult(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::OkCancel: return BoxResult::Cancel;
    case BoxButtons::YesNo: return BoxResult::No;
    case BoxButtons::Ok: break;
    }
    return BoxResult::Ok;
}
