#pragma once

#include <QDialog>

// The short help shipped with the program, opened with F1.
class HelpPage : public QDialog {
    Q_OBJECT

public:
    static constexpr int kBrowser = 1400;

    explicit HelpPage(QWidget* parent = nullptr);
};
