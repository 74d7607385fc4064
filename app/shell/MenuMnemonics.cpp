#include "app/shell/MenuMnemonics.h"

qsizetype MenuMnemonics::MarkedAt(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return i + 1;
        ++i; // "&&": a drawn ampersand
    }
    return -1;
}

QString MenuMnemonics::Marked(const QString& text)
{
    if (const qsizetype at = MarkedAt(text); at >= 0) {
        m_taken += text[at].toLower();
        return text;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar letter = text[i];
        if (letter == u'&') {
            ++i; // skip the pair
            continue;
        }
        if (letter.isLetterOrNumber() && !m_taken.contains(letter.toLower())) {
            m_taken += letter.toLower();
            return text.left(i) + u'&' + text.mid(i);
        }
    }
    return text; // every letter taken: reachable by the arrow keys only
}
