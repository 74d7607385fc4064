#pragma once

#include <QString>

// What the core needs from the user interface: message boxes and
// confirmations. The program shows them on the user-interface thread, whatever
// thread asks; tests answer them and see every one.
enum class BoxIcon { None, Information, Warning, Error };
enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString caption;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    BoxResult defaultButton = BoxResult::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and returns the button the user chose. Safe from any thread.
    virtual BoxResult Show(const MessageBoxRequest& request) = 0;
    // Tells the user something without waiting for an answer: what a worker
    // thread meets while nobody may be at the desk. The caller goes on at
    // once; the program shows the box when it can. Where nobody waits for a
    // person anyway (a test, a console tool) it is simply shown.
    virtual void Notify(const MessageBoxRequest& request) { Show(request); }
};
