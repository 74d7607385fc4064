#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The lines of one INI file, looked up and changed the way Windows private
// profiles are: section and key names match without regard to case, the first
// section and key of a name win, and every line not touched by a change is
// kept exactly as it was (comments, blank lines, unknown sections, order).
class IniDocument {
public:
    // Lines end in LF or CRLF; a change is written with the ending the text already used.
    static IniDocument FromText(const QString& text);

    // The value with surrounding blanks removed, or nothing when section or key is absent.
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // Replaces the key's line, or adds the key at the end of its section, or
    // adds the section at the end. The value must be a single line.
    void SetValue(const QString& section, const QString& key, const QString& value);

    // The names of the sections, in the file's order (each as the file spells it).
    QStringList SectionNames() const;
    // Takes out the first section of the name with its lines up to the next
    // section; false when there is none.
    bool RemoveSection(const QString& section);

    QString ToText() const;

private:
    struct SectionRange {
        qsizetype header; // index of the [section] line
        qsizetype end;    // index of the next section's line, or the line count
    };

    std::optional<SectionRange> FindSection(const QString& section) const;
    std::optional<qsizetype> FindKey(const SectionRange& range, const QString& key) const;

    QStringList m_lines;
    QString m_newline;
};
