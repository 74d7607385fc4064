#include "app/shell/QtLanguage.h"

#include "texts/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtLanguage::~QtLanguage()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    QLocale::setDefault(m_previousLocale);
}

bool QtLanguage::Apply(int languageIdentifier)
{
    const QLocale locale(QString::fromLatin1(InterfaceLanguage::ForIdentifier(languageIdentifier).localeName));
    QLocale::setDefault(locale);
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = m_translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}
