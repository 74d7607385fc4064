#pragma once

#include <QObject>

// Lets a date or time box take a date typed over it whole, as in any other
// text box. Left alone, Qt's box inserts a digit before the section's old
// ones ("1" before the month 1 gives 11, and the "2" of 12 is then refused)
// and, after a section it fills by itself (a month of 12), jumps over the
// next section on the separator the user types: 12/30/26 typed over 1/3/27
// became 11/30/26. Installed as an event filter on a QDateTimeEdit, this
// makes a digit typed at the start of a section (or over a selection of
// several) replace that section, and swallows a separator whose section Qt
// has already left.
class TypeOverSections : public QObject {
public:
    using QObject::QObject;

    // Installs one on the box, owned by it.
    static void Install(QObject* dateTimeEdit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_passing = false;  // the key is on its way to the box
    bool m_advanced = false; // the last digit filled its section, and the box moved on
};
