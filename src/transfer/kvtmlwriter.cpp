#include "kvtmlwriter.h"

#include "wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstring>
#include <QStringEncoder>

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

// The file's bytes, written through a cursor into a buffer sized beforehand
// for the worst case (every character escaped), cut to size at the end.
class Out {
public:
    Out(QByteArray &buffer, qsizetype bound)
        : m_buffer(buffer)
    {
        m_buffer.resize(bound);
        m_at = m_buffer.data();
    }
    ~Out() { m_buffer.resize(m_at - m_buffer.constData()); }

    // Room a text may take here at most: five bytes for each of its characters.
    static qsizetype bound(const QString &text) { return 5 * text.size(); }

    template <size_t N>
    void put(const char (&literal)[N])
    {
        std::memcpy(m_at, literal, N - 1);
        m_at += N - 1;
    }
    void number(qsizetype n)
    {
        char digits[24];
        int k = 0;
        do {
            digits[k++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (k > 0)
            *m_at++ = digits[--k];
    }
    // Element text in UTF-8 with the three markup characters escaped, and
    // CR as a character reference: a raw CR would reach a reader as LF.
    void text(const QString &text)
    {
        char *const from = m_at;
        char *const end = m_encoder.appendToBuffer(from, text);
        const auto special = [](char c) { return c == '&' || c == '<' || c == '>' || c == '\r'; };
        char *c = from;
        while (c < end && !special(*c))
            ++c;
        if (c == end) {
            m_at = end;
            return;
        }
        // Escaping moves the rest: it goes through a copy.
        const QByteArray rest(c, end - c);
        m_at = c;
        for (const char ch : rest) {
            switch (ch) {
            case '&': put("&amp;"); break;
            case '<': put("&lt;"); break;
            case '>': put("&gt;"); break;
            case '\r': put("&#13;"); break;
            default: *m_at++ = ch; break;
            }
        }
    }

private:
    QByteArray &m_buffer;
    char *m_at;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace

bool serialize(const QList<VocabEntry> &entries, const QString &title, QByteArray &out, QString &reason)
{
    static const char *const fieldNames[3] = {QT_TRANSLATE_NOOP("kvtmlwriter", "word"),
                                              QT_TRANSLATE_NOOP("kvtmlwriter", "definition"),
                                              QT_TRANSLATE_NOOP("kvtmlwriter", "sentence")};
    qsizetype total = 1024 + 2 * Out::bound(title);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        const QString *texts[3] = {&e.Word, &e.Definition, &e.Sentence};
        for (int f = 0; f < 3; ++f) {
            const qsizetype bad = firstUncarried(*texts[f]);
            if (bad >= 0) {
                reason = QCoreApplication::translate("kvtmlwriter", "the %1 of entry %2 (\"%3\") holds the character U+%4, which a KDE "
                                        "vocabulary file cannot store; change it and try again")
                             .arg(QCoreApplication::translate("kvtmlwriter", fieldNames[f]))
                             .arg(i + 1)
                             .arg(e.Word.left(50))
                             .arg(QString::number(texts[f]->at(bad).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
                return false;
            }
            total += Out::bound(*texts[f]);
        }
        total += Out::bound(e.Definition) + 400;
    }

    QByteArray xml;
    {
        Out o(xml, total);
        o.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
              "<kvtml version=\"2.0\">\n"
              "  <information>\n"
              "    <generator>Jumblix</generator>\n"
              "    <title>");
        o.text(title);
        o.put("</title>\n"
              "  </information>\n"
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
            o.put("    <entry id=\"");
            o.number(i);
            o.put("\">\n      <translation id=\"0\">\n        <text>");
            o.text(e.Word);
            o.put("</text>\n");
            if (!e.Definition.isEmpty()) {
                o.put("        <comment>");
                o.text(e.Definition);
                o.put("</comment>\n");
            }
            if (!e.Sentence.isEmpty()) {
                o.put("        <example>");
                o.text(e.Sentence);
                o.put("</example>\n");
            }
            o.put("      </translation>\n      <translation id=\"1\">\n        <text>");
            o.text(e.Definition);
            o.put("</text>\n      </translation>\n    </entry>\n");
        }
        // The KDE programs show the entries of lessons only: all go into one.
        o.put("  </entries>\n"
              "  <lessons>\n"
              "    <container>\n"
              "      <name>");
        o.text(title);
        o.put("</name>\n      <inpractice>true</inpractice>\n");
        for (qsizetype i = 0; i < entries.size(); ++i) {
            o.put("      <entry id=\"");
            o.number(i);
            o.put("\"/>\n");
        }
        o.put("    </container>\n"
              "  </lessons>\n"
              "</kvtml>\n");
    }
    out = std::move(xml);
    return true;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QByteArray bytes;
    QString reason;
    if (!serialize(entries, QFileInfo(path).completeBaseName(), bytes, reason) || !wholefile::write(path, bytes, reason)) {
        error = QCoreApplication::translate("kvtmlwriter", "Cannot write the KDE vocabulary file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace kvtmlwriter
