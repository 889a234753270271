#include "kvtmlwriter.h"

#include "wholefile.h"

#include <QFileInfo>

namespace kvtmlwriter {
namespace {

// Characters XML 1.0 carries: tab, LF, CR and everything from the space on,
// except the two non-characters at the end of the basic plane and halves of
// surrogate pairs that stand alone. Returns the index of the first other, or -1.
qsizetype firstUncarried(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        if (c >= 0xE000 && c <= 0xFFFD)
            continue;
        return i;
    }
    return -1;
}

// Element text in UTF-8 with the three markup characters escaped, and CR as
// a character reference: a raw CR would reach a reader as LF.
void appendEscaped(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const char *from = utf8.constData();
    const char *const end = from + utf8.size();
    for (const char *c = from; c < end; ++c) {
        const char *replacement;
        switch (*c) {
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        case '\r': replacement = "&#13;"; break;
        default: continue;
        }
        out.append(from, c - from);
        out.append(replacement);
        from = c + 1;
    }
    out.append(from, end - from);
}

void appendElement(QByteArray &out, const char *open, const QString &text, const char *close)
{
    out.append(open);
    appendEscaped(out, text);
    out.append(close);
}

} // namespace

bool serialize(const QList<VocabEntry> &entries, const QString &title, QByteArray &out, QString &reason)
{
    static const char *const fieldNames[3] = {"word", "definition", "sentence"};
    qsizetype total = 512;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *texts[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const qsizetype bad = firstUncarried(*texts[f]);
            if (bad >= 0) {
                reason = QStringLiteral("the %1 of word %2 (\"%3\") holds the character U+%4, which a KDE "
                                        "vocabulary file cannot store; change it and try again")
                             .arg(QLatin1String(fieldNames[f]))
                             .arg(i + 1)
                             .arg(e.Word.left(50))
                             .arg(QString::number(texts[f]->at(bad).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
                return false;
            }
            total += texts[f]->size();
        }
        total += e.Definition.size() + 300;
    }

    QByteArray xml;
    xml.reserve(total);
    xml += QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
                         "<kvtml version=\"2.0\">\n"
                         "  <information>\n"
                         "    <generator>Jumblix</generator>\n");
    appendElement(xml, "    <title>", title, "</title>\n");
    xml += QByteArrayLiteral("  </information>\n"
                         "  <identifiers>\n"
                         "    <identifier id=\"0\">\n"
                         "      <name>Word</name>\n"
                         "    </identifier>\n"
                         "    <identifier id=\"1\">\n"
                         "      <name>Definition</name>\n"
                         "    </identifier>\n"
                         "  </identifiers>\n"
                         "  <entries>\n");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        xml += "    <entry id=\"";
        xml += QByteArray::number(i);
        xml += "\">\n      <translation id=\"0\">\n";
        appendElement(xml, "        <text>", e.Word, "</text>\n");
        if (!e.Definition.isEmpty())
            appendElement(xml, "        <comment>", e.Definition, "</comment>\n");
        if (!e.Sentence.isEmpty())
            appendElement(xml, "        <example>", e.Sentence, "</example>\n");
        xml += "      </translation>\n      <translation id=\"1\">\n";
        appendElement(xml, "        <text>", e.Definition, "</text>\n");
        xml += "      </translation>\n    </entry>\n";
    }
    // The KDE programs show the entries of lessons only: all go into one.
    xml += QByteArrayLiteral("  </entries>\n"
                         "  <lessons>\n"
                         "    <container>\n");
    appendElement(xml, "      <name>", title, "</name>\n");
    xml += "      <inpractice>true</inpractice>\n";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        xml += "      <entry id=\"";
        xml += QByteArray::number(i);
        xml += "\"/>\n";
    }
    xml += QByteArrayLiteral("    </container>\n"
                         "  </lessons>\n"
                         "</kvtml>\n");
    out = std::move(xml);
    return true;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QByteArray bytes;
    QString reason;
    if (!serialize(entries, QFileInfo(path).completeBaseName(), bytes, reason) || !wholefile::write(path, bytes, reason)) {
        error = QStringLiteral("Cannot write the KDE vocabulary file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace kvtmlwriter
