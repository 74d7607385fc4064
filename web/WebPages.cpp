#include "web/WebPages.h"

#include "station/RecordSets.h"
#include "texts/InterfaceLanguage.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "web/HistoryRequest.h"
#include "web/ShownValues.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// Fixed files: the pages' own from the program's resources, dygraphs from
// where Debian installs it for web applications.
struct Asset {
    const char* path;
    const char* file;
    const char* contentType;
};

const Asset kAssets[] = {
    {"/assets/style.css", ":/web/style.css", "text/css; charset=utf-8"},
    {"/assets/dashboard.js", ":/web/dashboard.js", "text/javascript; charset=utf-8"},
    {"/assets/graphs.js", ":/web/graphs.js", "text/javascript; charset=utf-8"},
    {"/dygraphs/dygraph.min.js", SKYRILL_DYGRAPHS_DIR "/dygraph.min.js", "text/javascript; charset=utf-8"},
    {"/dygraphs/dygraph.min.css", SKYRILL_DYGRAPHS_DIR "/dygraph.min.css", "text/css; charset=utf-8"},
};

QString Html(const QString& text)
{
    // The tables keep "&&" for an "&" drawn with mnemonics.
    return QString(text).replace(QStringLiteral("&&"), QStringLiteral("&")).toHtmlEscaped();
}

QString Text(const InterfaceTexts& texts, int id)
{
    return Html(texts.Text(id).trimmed());
}

QString Read(const QString& file)
{
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

QString Language(const InterfaceTexts& texts)
{
    return QString::fromLatin1(InterfaceLanguage::ForIdentifier(texts.LanguageIdentifier()).localeName)
        .replace(u'_', u'-');
}

// The page's template with {{name}} replaced; the values are HTML already.
// {{top}} is what both pages start with, up to their heading.
QByteArray Fill(const QString& page, const InterfaceTexts& texts, const QList<std::pair<QString, QString>>& values)
{
    QString html = Read(page);
    html.replace(QStringLiteral("{{top}}"), Read(QStringLiteral(":/web/top.html")));
    html.replace(QStringLiteral("{{lang}}"), Language(texts));
    for (const auto& [name, value] : values)
        html.replace(QStringLiteral("{{%1}}").arg(name), value);
    return html.toUtf8();
}

const RecordSet& Set(const char* name)
{
    const auto sets = RecordSets();
    return *std::find_if(sets.begin(), sets.end(),
                         [&](const RecordSet& set) { return std::strcmp(set.name, name) == 0; });
}

bool Holds(const RecordSet& set, const RecordField& field)
{
    return std::any_of(set.fields.begin(), set.fields.end(),
                       [&](const RecordField& other) { return std::strcmp(other.name, field.name) == 0; });
}

QString Extreme(const RecordSet& set, const RecordField& field, const QString& label)
{
    if (!Holds(set, field))
        return {};
    const QString name = QString::fromLatin1(field.name);
    return QStringLiteral(
               "<p class=\"extreme\">%1 <span id=\"%2.%4\">–</span> <span class=\"at\" id=\"%3.%4\"></span></p>")
        .arg(label, QString::fromLatin1(set.name), QString::fromLatin1(set.timeTableName), name);
}

QString Cards(const InterfaceTexts& texts)
{
    const RecordSet& dayMax = Set("DayMax");
    const RecordSet& dayMin = Set("DayMin");
    const QString high = Text(texts, TextId::High);
    const QString low = Text(texts, TextId::Low);
    QString cards;
    for (const RecordField& field : CurrentFields()) {
        if (field.kind == QuantityKind::Direction)
            continue; // the compass shows it
        const QString name = QString::fromLatin1(field.name);
        cards += QStringLiteral(
                     "<div class=\"card\" id=\"card-%1\"><h2>%2</h2><p class=\"value\" id=\"Current.%1\">–</p>")
                     .arg(name, Html(FieldLabel(field, texts)));
        cards += Extreme(dayMax, field, high) + Extreme(dayMin, field, low) + QStringLiteral("</div>\n");
    }
    return cards;
}

QString FieldOptions(const InterfaceTexts& texts)
{
    QString options;
    for (const RecordFields::Field* column : HistoryRequest::Readings()) {
        const QString name = RecordFields::NameText(column->name);
        QString label = name;
        for (const RecordField& field : CurrentFields())
            if (name == QString::fromLatin1(field.name))
                label = FieldLabel(field, texts);
        options
            += QStringLiteral("<option value=\"%1\"%3>%2</option>")
                   .arg(name, Html(label), name == QStringLiteral("OutTemp") ? QStringLiteral(" selected") : QString());
    }
    return options;
}

const QString kTitle = QStringLiteral("Skyrill for WiFi");

} // namespace

namespace WebPages {

QByteArray Dashboard(const InterfaceTexts& texts)
{
    return Fill(QStringLiteral(":/web/dashboard.html"), texts,
                {{QStringLiteral("title"), kTitle},
                 {QStringLiteral("styles"), QString()},
                 {QStringLiteral("graph"), Text(texts, TextId::GraphCaption)},
                 {QStringLiteral("time"), Text(texts, TextId::Time)},
                 {QStringLiteral("wind"), Text(texts, TextId::WindDirection)},
                 {QStringLiteral("cards"), Cards(texts)}});
}

QByteArray Graphs(const InterfaceTexts& texts)
{
    return Fill(
        QStringLiteral(":/web/graphs.html"), texts,
        {{QStringLiteral("title"), kTitle},
         {QStringLiteral("styles"), QStringLiteral("<link rel=\"stylesheet\" href=\"/dygraphs/dygraph.min.css\">")},
         {QStringLiteral("current"), Text(texts, TextId::Current)},
         {QStringLiteral("options"), FieldOptions(texts)},
         {QStringLiteral("day"), Text(texts, TextId::TwentyFourHour)},
         {QStringLiteral("week"), Text(texts, TextId::Week)},
         {QStringLiteral("month"), Text(texts, TextId::Month)},
         {QStringLiteral("year"), Text(texts, TextId::Year)},
         {QStringLiteral("from"), Text(texts, TextId::StartTime)},
         {QStringLiteral("to"), Text(texts, TextId::EndTime)},
         {QStringLiteral("show"), Text(texts, TextId::Search)}});
}

QByteArray Asset(const QString& path, QByteArray& contentType)
{
    for (const ::Asset& asset : kAssets) {
        if (path != QLatin1StringView(asset.path))
            continue;
        QFile file(QString::fromUtf8(asset.file));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        contentType = asset.contentType;
        return file.readAll();
    }
    return {};
}

} // namespace WebPages
