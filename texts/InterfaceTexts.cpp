#include "texts/InterfaceTexts.h"

#include "texts/InterfaceLanguage.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace {

// The lines of a shipped table that carry data: comments and blank lines
// dropped, line ends of either kind accepted.
std::optional<QStringList> TableRows(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith(u'#'))
            rows.append(line);
    }
    return rows;
}

// A row is a number followed by texts in double quotes, separated by tabs.
// The quotes keep leading and trailing blanks visible and intact.
struct Row {
    int number = 0;
    QStringList texts;
};

std::optional<Row> ParseRow(const QString& line, qsizetype textCount)
{
    const QStringList fields = line.split(u'\t');
    if (fields.size() != textCount + 1)
        return std::nullopt;
    Row row;
    bool isNumber = false;
    row.number = fields.first().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field.size() < 2 || !field.startsWith(u'"') || !field.endsWith(u'"'))
            return std::nullopt;
        row.texts.append(field.mid(1, field.size() - 2));
    }
    return row;
}

std::optional<QHash<int, QString>> LoadTexts(const QString& tableName)
{
    const auto rows = TableRows(QStringLiteral(":/texts/%1.tsv").arg(tableName));
    if (!rows)
        return std::nullopt;
    QHash<int, QString> texts;
    for (const QString& line : *rows) {
        const auto row = ParseRow(line, 1);
        if (!row || texts.contains(row->number))
            return std::nullopt;
        texts.insert(row->number, row->texts.first());
    }
    return texts;
}

std::optional<QList<MenuEntry>> LoadMenu(const QString& tableName)
{
    const auto rows = TableRows(QStringLiteral(":/texts/%1.menu.tsv").arg(tableName));
    if (!rows)
        return std::nullopt;
    QList<MenuEntry> menu;
    for (const QString& line : *rows) {
        const auto row = ParseRow(line, 2);
        if (!row)
            return std::nullopt;
        menu.append(MenuEntry{row->texts[0], row->texts[1], row->number});
    }
    return menu;
}

} // namespace

bool InterfaceTexts::Load(int languageIdentifier)
{
    const auto& language = InterfaceLanguage::ForIdentifier(languageIdentifier);
    const QString tableName = QString::fromLatin1(language.tableName);
    auto texts = LoadTexts(tableName);
    auto menu = LoadMenu(tableName);
    if (!texts || !menu)
        return false;
    m_texts = std::move(*texts);
    m_menu = std::move(*menu);
    m_languageIdentifier = language.identifier;
    return true;
}

bool InterfaceTexts::Load(const QString& mainIniName)
{
    return Load(InterfaceLanguage::IdentifierFromName(mainIniName));
}

QString InterfaceTexts::Text(int number) const
{
    return m_texts.value(number);
}
