#pragma once

#include <QHash>
#include <QList>
#include <QString>

// One item of the main menu.
struct MenuEntry {
    QString menuTitle;
    QString itemText;
    int commandId = 0;

    bool operator==(const MenuEntry&) const = default;
};

// The numbered interface texts and the main menu of one language, as shipped
// with the program. Texts are kept exactly as stored: blanks included, and
// "&&" standing for one "&" wherever the text is drawn with mnemonics.
// After Load the object is only read, so copies may go to other threads.
class InterfaceTexts {
public:
    // By language identifier; one that is not among the ten loads English.
    // False only when the shipped tables cannot be read.
    bool Load(int languageIdentifier);
    // By the name Main.ini stores (exact match; anything else loads English).
    bool Load(const QString& mainIniName);

    // The identifier of the language whose tables are loaded.
    int LanguageIdentifier() const { return m_languageIdentifier; }

    // Empty when the language has no text of that number.
    QString Text(int number) const;

    // In menu order.
    const QList<MenuEntry>& Menu() const { return m_menu; }

private:
    QHash<int, QString> m_texts;
    QList<MenuEntry> m_menu;
    int m_languageIdentifier = 0;
};
