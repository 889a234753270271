#include "kvtmlwriter.h"

#include "unicodetext.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvtmlwriter {
namespace {

// Characters XML 1.0 carries: tab, LF, CR and everything from the space on,
// except the two non-characters at the end of the basic plane and halves of
// surrogate pairs that stand alone.
bool carried(char16_t c) { return c >= 0x20 ? c < 0xFFFE : c == 0x9 || c == 0xA || c == 0xD; }

// The file's bytes, written through a cursor into the pieces of a streamed
// write: each entry asks for the most room it can take (five bytes a
// character, every one escaped) before it is written, so a piece is handed on
// only between entries and the file is never held whole.
class Out {
public:
    explicit Out(wholefile::Run &run) : m_run(run), m_at(run.room(0)) {}
    ~Out() { m_run.made(m_at); }

    // Room a text may take here at most: five bytes for each of its characters.
    static qsizetype bound(const QString &text) { return 5 * text.size(); }

    // Makes sure that room bytes more fit; marks taken before do not hold across it.
    void room(qsizetype room)
    {
        if (m_run.limit() - m_at >= room)
            return;
        m_run.made(m_at);
        m_at = m_run.room(room);
    }

    // Where the next byte goes; what is written between two marks since the
    // last room() can be written again.
    const char *mark() const { return m_at; }
    // Writes again the bytes from one mark to another (room made already).
    void repeat(const char *from, const char *to)
    {
        if (from == to)
            return; // nothing, where an empty definition leaves no marks at all
        std::memcpy(m_at, from, to - from);
        m_at += to - from;
    }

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

    // Element text in UTF-8 with the three markup characters escaped, and CR
    // as a character reference (a raw CR would reach a reader as LF), in one
    // pass. Returns the index of the first character XML cannot carry, or -1;
    // lenient drops such characters instead.
    qsizetype text(const QString &text, bool lenient = false)
    {
        const char16_t *const begin = reinterpret_cast<const char16_t *>(text.constData());
        const char16_t *const end = begin + text.size();
        const char16_t *s = begin;
        char *o = m_at;
        while (s < end) {
#if defined(__SSE2__)
            // Eight plain ASCII characters at a time, the usual case.
            while (end - s >= 8) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128()))
                    != 0xFFFF)
                    break;
                const __m128i bytes = _mm_packus_epi16(units, units);
                const __m128i special = _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')),
                                 _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)))); // controls, CR among them
                if (_mm_movemask_epi8(special) & 0xFF)
                    break;
                _mm_storel_epi64(reinterpret_cast<__m128i *>(o), bytes);
                o += 8;
                s += 8;
            }
            if (s == end)
                break;
#endif
            const char16_t c = *s++;
            if (c < 0x80) {
                if (c >= 0x20 && c != '&' && c != '<' && c != '>') {
                    *o++ = char(c);
                    continue;
                }
                switch (c) {
                case '&': std::memcpy(o, "&amp;", 5); o += 5; continue;
                case '<': std::memcpy(o, "&lt;", 4); o += 4; continue;
                case '>': std::memcpy(o, "&gt;", 4); o += 4; continue;
                case '\r': std::memcpy(o, "&#13;", 5); o += 5; continue;
                case '\t':
                case '\n': *o++ = char(c); continue;
                default: break;
                }
            } else if (QChar::isHighSurrogate(c)) {
                if (s < end && QChar::isLowSurrogate(*s)) {
                    o = unicodetext::putUtf8(o, QChar::surrogateToUcs4(c, *s++));
                    continue;
                }
            } else if (!QChar::isLowSurrogate(c) && carried(c)) {
                o = unicodetext::putUtf8(o, c);
                continue;
            }
            if (!lenient)
                return s - 1 - begin;
        }
        m_at = o;
        return -1;
    }

private:
    wholefile::Run &m_run;
    char *m_at;
};

// Makes the file's bytes into out, entry by entry.
bool produce(const QList<VocabEntry> &entries, const QString &title, wholefile::Output &out, QString &reason)
{
    // The markup of an entry and its place in the lesson take under 200 bytes.
    constexpr qsizetype markup = 256;
    qint64 usual = 1024 + 2 * title.size();
    for (const VocabEntry &e : entries)
        usual += e.Word.size() + 2 * e.Definition.size() + e.Sentence.size() + 180;
    out.expect(usual);

    // One entry a line and no indentation: the KDE programs read the file
    // alike either way, and indenting the entries would make it a quarter larger.
    {
        Out o(out.run());
        o.room(2 * Out::bound(title) + 1024);
        o.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
              "<kvtml version=\"2.0\">\n"
              "<information>\n"
              "<generator>Jumblix</generator>\n"
              "<title>");
        // The title is the file's name: a character XML cannot carry is left out of it.
        o.text(title, true);
        o.put("</title>\n"
              "</information>\n"
              "<identifiers>\n"
              "<identifier id=\"0\"><name>Word</name></identifier>\n"
              "<identifier id=\"1\"><name>Definition</name></identifier>\n"
              "</identifiers>\n"
              "<entries>\n");
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const VocabEntry &e = entries.at(i);
            int field = 0;
            qsizetype bad = -1;
            const char *definitionFrom = nullptr;
            const char *definitionTo = nullptr;
            o.room(Out::bound(e.Word) + 2 * Out::bound(e.Definition) + Out::bound(e.Sentence) + markup);
            o.put("<entry id=\"");
            o.number(i);
            o.put("\"><translation id=\"0\"><text>");
            if ((bad = o.text(e.Word)) < 0) {
                o.put("</text>");
                if (!e.Definition.isEmpty()) {
                    o.put("<comment>");
                    field = 1;
                    definitionFrom = o.mark();
                    bad = o.text(e.Definition);
                    definitionTo = o.mark();
                    o.put("</comment>");
                }
            }
            if (bad < 0 && !e.Sentence.isEmpty()) {
                o.put("<example>");
                field = 2;
                bad = o.text(e.Sentence);
                o.put("</example>");
            }
            if (bad >= 0) {
                static const char *const fieldNames[3] = {QT_TRANSLATE_NOOP("kvtmlwriter", "word"),
                                                          QT_TRANSLATE_NOOP("kvtmlwriter", "definition"),
                                                          QT_TRANSLATE_NOOP("kvtmlwriter", "sentence")};
                const QString &text = field == 0 ? e.Word : field == 1 ? e.Definition : e.Sentence;
                reason = QCoreApplication::translate("kvtmlwriter", "the %1 of entry %2 (\"%3\") holds the character U+%4, which a KDE "
                                                                    "vocabulary file cannot store; change it and try again")
                             .arg(QCoreApplication::translate("kvtmlwriter", fieldNames[field]))
                             .arg(i + 1)
                             .arg(e.Word.left(50))
                             .arg(QString::number(text.at(bad).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
                return false;
            }
            o.put("</translation><translation id=\"1\"><text>");
            o.repeat(definitionFrom, definitionTo); // the comment's bytes: carried, and escaped once
            o.put("</text></translation></entry>\n");
        }
        // The KDE programs show the entries of lessons only: all go into one.
        o.room(Out::bound(title) + 1024);
        o.put("</entries>\n"
              "<lessons>\n"
              "<container>\n"
              "<name>");
        o.text(title, true);
        o.put("</name>\n<inpractice>true</inpractice>\n");
        for (qsizetype i = 0; i < entries.size(); ++i) {
            o.room(40);
            o.put("<entry id=\"");
            o.number(i);
            o.put("\"/>\n");
        }
        o.room(64);
        o.put("</container>\n"
              "</lessons>\n"
              "</kvtml>\n");
    }
    return true;
}

} // namespace

bool serialize(const QList<VocabEntry> &entries, const QString &title, QByteArray &out, QString &reason)
{
    return wholefile::produce([&](wholefile::Output &o, QString &why) { return produce(entries, title, o, why); }, out,
                              reason);
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    const QString title = QFileInfo(path).completeBaseName();
    QString reason;
    // Written as it is made: storing the first entries overlaps making the rest.
    if (!wholefile::write(path, [&](wholefile::Output &o, QString &why) { return produce(entries, title, o, why); },
                          reason)) {
        error = QCoreApplication::translate("kvtmlwriter", "Cannot write the KDE vocabulary file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace kvtmlwriter
