#include "settings/IniDocument.h"
#include "settings/MainIni.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <QStringDecoder>

#include <cstdint>
#include <string>

namespace {

// Main.ini as the program decodes it: UTF-8 unless a byte-order mark says otherwise.
QString FileText(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(QStringConverter::encodingForData(view).value_or(QStringConverter::Utf8));
    return decoder(view);
}

// A value as the program writes it: on one line.
QString SingleLine(QString value)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return value.replace(lineBreak, QStringLiteral(" "));
}

void ReadBackOrTrap(const IniDocument& document, const QString& section, const QString& key, const QString& value)
{
    if (document.Value(section, key) != value.trimmed())
        __builtin_trap();
}

} // namespace

// A Main.ini of any content: read, every name the program uses looked up, and
// one value written; the value written reads back, in the document and in its text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString value = SingleLine(QString::fromStdString(input.ConsumeRandomLengthString(64)));
    IniDocument document = IniDocument::FromText(FileText(input.ConsumeRemainingBytesAsString()));

    for (const QLatin1StringView section : {MainIni::kLanguageSection, MainIni::kDeviceSection, MainIni::kCheckSection,
                                            MainIni::kUpSection, QLatin1StringView("Upload")})
        for (const QLatin1StringView key :
             {MainIni::kLanguageKey, MainIni::kDeviceKey, MainIni::kCheckKey, MainIni::kTypeKey, MainIni::kServerKey})
            document.Value(section, key);

    const QString section = MainIni::kDeviceSection;
    const QString key = MainIni::kDeviceKey;
    document.SetValue(section, key, value);
    ReadBackOrTrap(document, section, key, value);
    ReadBackOrTrap(IniDocument::FromText(document.ToText()), section, key, value);
    return 0;
}
