#pragma once

#include <QString>

// Alt+letter for the menus and their items, which the shipped menu tables
// leave without: the first letter (or digit) of the text that no earlier
// entry of the same menu took gets the "&". A text that has one keeps it;
// "&&" stands for a drawn "&" and is no mnemonic.
class MenuMnemonics {
public:
    QString Marked(const QString& text);

private:
    static qsizetype MarkedAt(const QString& text);

    QString m_taken; // lower case
};
