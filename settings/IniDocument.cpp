#include "settings/IniDocument.h"

namespace {

// The name of a "[name]" line, blanks around it removed.
std::optional<QString> SectionNameOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool IsComment(const QString& trimmedLine)
{
    return trimmedLine.startsWith(u';') || trimmedLine.startsWith(u'#');
}

// The key of a "key=value" line; comments and lines without '=' have none.
std::optional<QString> KeyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || IsComment(line.trimmed()))
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString PlatformNewline()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

} // namespace

IniDocument IniDocument::FromText(const QString& text)
{
    IniDocument document;
    document.m_newline = text.contains(u"\r\n") ? QStringLiteral("\r\n") : PlatformNewline();
    if (text.isEmpty())
        return document;
    document.m_lines = text.split(u'\n');
    // The text after the last line break is no line of its own.
    if (document.m_lines.last().isEmpty())
        document.m_lines.removeLast();
    for (QString& line : document.m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return document;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto line = FindKey(*range, key);
    if (!line)
        return std::nullopt;
    const QString& text = m_lines[*line];
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const auto range = FindSection(section);
    if (!range) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + value);
        return;
    }
    if (const auto line = FindKey(*range, key)) {
        // Keep the spelling the file already has for the key.
        m_lines[*line] = *KeyOf(m_lines[*line]) + u'=' + value;
        return;
    }
    // After the section's last entry, so that blank lines and comments that
    // lead into the next section stay where they are.
    qsizetype insertAt = range->header + 1;
    for (qsizetype i = range->header + 1; i < range->end; ++i) {
        if (KeyOf(m_lines[i]))
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, key + u'=' + value);
}

QStringList IniDocument::SectionNames() const
{
    QStringList names;
    for (const QString& line : m_lines) {
        if (const auto name = SectionNameOf(line))
            names << *name;
    }
    return names;
}

bool IniDocument::RemoveSection(const QString& section)
{
    const auto range = FindSection(section);
    if (!range)
        return false;
    m_lines.remove(range->header, range->end - range->header);
    return true;
}

QString IniDocument::ToText() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + m_newline;
    return text;
}

std::optional<IniDocument::SectionRange> IniDocument::FindSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionNameOf(m_lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < m_lines.size() && !SectionNameOf(m_lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniDocument::FindKey(const SectionRange& range, const QString& key) const
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto name = KeyOf(m_lines[i]);
        if (name && SameName(*name, key))
            return i;
    }
    return std::nullopt;
}
