#include "ankitext.h"

#include "unicodetext.h"
#include "wholefile.h"

#include <QCoreApplication>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ankitext {
namespace {

bool needsQuotes(const QString &field, bool first)
{
    // Only the first field can put "#" at the start of a line.
    if (first && field.startsWith(QLatin1Char('#')))
        return true;
    for (const QChar c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    }
    return false;
}

// A field's UTF-8 at o (room for three bytes a unit and two a quote), its
// quotes doubled when quoted; half a surrogate pair standing alone becomes
// '?', as in Qt's own conversion. Returns where the bytes end.
char *putField(char *o, const QString &field, bool quoted)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(field.constData());
    const char16_t *const end = s + field.size();
    while (s < end) {
#if defined(__SSE2__)
        // Eight ASCII characters at a time, none of them a quote, the usual case.
        while (end - s >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128()))
                != 0xFFFF)
                break;
            const __m128i bytes = _mm_packus_epi16(units, units);
            if (quoted && (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))) & 0xFF))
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
            if (quoted && c == u'"')
                *o++ = '"';
            *o++ = char(c);
        } else if (!QChar::isSurrogate(c)) {
            o = unicodetext::putUtf8(o, c);
        } else if (QChar::isHighSurrogate(c) && s < end && QChar::isLowSurrogate(*s)) {
            o = unicodetext::putUtf8(o, QChar::surrogateToUcs4(c, *s++));
        } else {
            *o++ = '?';
        }
    }
    return o;
}

// Makes the file's bytes into out, line by line.
bool produce(const QList<VocabEntry> &entries, wholefile::Output &out)
{
    qint64 usual = 64;
    for (const VocabEntry &e : entries)
        usual += e.Word.size() + e.Definition.size() + e.Sentence.size() + 3;
    out.expect(usual);
    wholefile::Run &run = out.run();
    static const char header[] = "#separator:tab\n#html:false\n#columns:Word\tDefinition\tSentence\n";
    run.append(header, sizeof header - 1);
    for (const VocabEntry &e : entries) {
        const QString *fields[3] = {&e.Word, &e.Definition, &e.Sentence};
        // Three bytes a unit at most (a doubled quote takes two), the quotes and the separators.
        char *o = run.room(3 * (e.Word.size() + e.Definition.size() + e.Sentence.size()) + 9);
        for (int f = 0; f < 3; ++f) {
            const bool quoted = needsQuotes(*fields[f], f == 0);
            if (quoted)
                *o++ = '"';
            o = putField(o, *fields[f], quoted);
            if (quoted)
                *o++ = '"';
            *o++ = f < 2 ? '\t' : '\n';
        }
        run.made(o);
    }
    return true;
}

} // namespace

QByteArray serialize(const QList<VocabEntry> &entries)
{
    QByteArray bytes;
    QString none;
    wholefile::produce([&](wholefile::Output &out, QString &) { return produce(entries, out); }, bytes, none);
    return bytes;
}

bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error)
{
    QString reason;
    // Written as it is made: storing the first lines overlaps making the rest.
    if (!wholefile::write(path, [&](wholefile::Output &out, QString &) { return produce(entries, out); }, reason)) {
        error = QCoreApplication::translate("ankitext", "Cannot write the text file \"%1\": %2.").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace ankitext
