#include "kvtmlreader.h"

#include "codepage1252.h"
#include "unicodetext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <string>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kvtmlreader {
namespace {

// The encoding the XML declaration names, lower case; "" when it names none.
QString declaredEncoding(const QByteArray &bytes)
{
    static const QRegularExpression decl(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"));
    const QRegularExpressionMatch m = decl.match(QString::fromLatin1(bytes.left(256)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool startsAsUtf16(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
           || (bytes.size() >= 2 && (bytes.at(0) == '\0' || bytes.at(1) == '\0'));
}

// Qt's messages end with a full stop; ours go inside a sentence.
QString clause(QString text)
{
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The elements the mapping looks at; every other is Other.
enum class Tag { Other, Kvtml, Entries, Entry, Translation, Text, Comment, Example, E, O, T };

Tag tagOf(std::u16string_view name)
{
    static const std::pair<std::u16string_view, Tag> names[] = {
        {u"kvtml", Tag::Kvtml},     {u"entries", Tag::Entries}, {u"entry", Tag::Entry}, {u"translation", Tag::Translation},
        {u"text", Tag::Text},       {u"comment", Tag::Comment}, {u"example", Tag::Example}, {u"e", Tag::E},
        {u"o", Tag::O},             {u"t", Tag::T}};
    for (const auto &[n, t] : names) {
        if (n == name)
            return t;
    }
    return Tag::Other;
}

Tag tagOf(std::string_view name)
{
    switch (name.size()) {
    case 1: return name[0] == 'e' ? Tag::E : name[0] == 'o' ? Tag::O : name[0] == 't' ? Tag::T : Tag::Other;
    case 4: return name == "text" ? Tag::Text : Tag::Other;
    case 5: return name == "entry" ? Tag::Entry : name == "kvtml" ? Tag::Kvtml : Tag::Other;
    case 7: return name == "entries" ? Tag::Entries : name == "comment" ? Tag::Comment : name == "example" ? Tag::Example : Tag::Other;
    case 11: return name == "translation" ? Tag::Translation : Tag::Other;
    default: return Tag::Other;
    }
}

// The fields of one entry as they are met, each kept at its first appearance.
struct Fields {
    QString text0, comment0, example0, text1, example1;
    bool has[5] = {};

    // The entry they give; the fields are left empty.
    VocabEntry take()
    {
        return VocabEntry{std::move(text0), std::move(comment0.isEmpty() ? text1 : comment0),
                          std::move(example0.isEmpty() ? example1 : example0)};
    }
};

// What the elements give, whoever reads the XML: it is told each element's
// start and end and, while a field is open, its characters.
class Mapper {
public:
    Result result;

    // The open field's text, or null when characters go nowhere.
    QString *field() const { return m_field; }

    // False, with the reason set and no entries, when the file is refused
    // here; attr.value(name) gives an attribute's value and attr.is(name,
    // value) tells whether it is that one; line is the element's line.
    template <typename Attr>
    bool start(Tag tag, const Attr &attr, qint64 line);
    void end();

    bool refuse(const QString &reason)
    {
        // A refused file gives none of the entries read before the fault.
        result.reason = reason;
        result.entries.clear();
        return false;
    }

private:
    // Starts collecting a field's characters; unneeded: the field is known
    // already to play no part, so its characters are passed over.
    void collect(int slot, int depth, bool unneeded = false);

    int m_depth = 0;
    bool m_inEntries = false; // KVTML 2: inside <entries>
    int m_entryDepth = 0;     // depth of the open entry element (<entry> or <e>), 0 when none
    int m_translation = -1;   // KVTML 2: the open translation's id (0 or 1), -1 for none or another
    bool m_seenT = false;     // KVTML 1: this entry's first <t> has been met
    QString *m_field = nullptr;
    int m_fieldDepth = 0;
    Fields m_fields;
};

template <typename Attr>
inline bool Mapper::start(Tag tag, const Attr &attr, qint64 line)
{
    ++m_depth;
    if (m_depth > kMaxDepth)
        return refuse(QCoreApplication::translate("kvtmlreader", "its elements nest more than %1 deep (line %2)").arg(kMaxDepth).arg(line));
    if (m_depth == 1) {
        if (tag != Tag::Kvtml)
            return false; // the caller names the element
        const QString version = attr.value(QLatin1String("version"));
        if (version.isEmpty() || version.startsWith(QLatin1Char('1')))
            result.version = 1;
        else if (version == QLatin1String("2") || version.startsWith(QLatin1String("2.")))
            result.version = 2;
        else
            return refuse(QCoreApplication::translate("kvtmlreader", "it is KVTML version \"%1\" (line %2), and only versions 1 and 2.0 are read")
                              .arg(version.left(40))
                              .arg(line));
        return true;
    }

    if (result.version == 2) {
        if (m_depth == 2) {
            m_inEntries = tag == Tag::Entries;
        } else if (m_depth == 3 && m_inEntries && tag == Tag::Entry) {
            m_entryDepth = m_depth;
            m_fields = Fields();
        } else if (m_depth == 4 && m_entryDepth && tag == Tag::Translation) {
            m_translation = attr.is(QLatin1String("id"), QLatin1String("0"))   ? 0
                            : attr.is(QLatin1String("id"), QLatin1String("1")) ? 1
                                                                               : -1;
        } else if (m_depth == 5 && m_entryDepth && m_translation >= 0 && !m_field) {
            // Translation 1's texts stand in only for empty ones of translation 0.
            if (tag == Tag::Text)
                collect(m_translation == 0 ? 0 : 3, m_depth, m_translation == 1 && !m_fields.comment0.isEmpty());
            else if (tag == Tag::Comment && m_translation == 0)
                collect(1, m_depth);
            else if (tag == Tag::Example)
                collect(m_translation == 0 ? 2 : 4, m_depth, m_translation == 1 && !m_fields.example0.isEmpty());
        }
        return true;
    }

    // KVTML 1: <e> entries straight under the root, <o> and <t> inside them.
    if (m_depth == 2 && tag == Tag::E) {
        m_entryDepth = m_depth;
        m_fields = Fields();
        m_seenT = false;
    } else if (m_depth == 3 && m_entryDepth) {
        if (tag == Tag::O && !m_fields.has[0]) {
            m_fields.comment0 = attr.value(QLatin1String("r"));
            m_fields.example0 = attr.value(QLatin1String("x"));
            collect(0, m_depth);
        } else if (tag == Tag::T && !m_seenT) {
            m_seenT = true;
            m_fields.example1 = attr.value(QLatin1String("x"));
            collect(3, m_depth);
        }
    }
    return true;
}

void Mapper::collect(int slot, int depth, bool unneeded)
{
    if (m_fields.has[slot] || unneeded)
        return;
    m_fields.has[slot] = true;
    QString *targets[5] = {&m_fields.text0, &m_fields.comment0, &m_fields.example0, &m_fields.text1, &m_fields.example1};
    m_field = targets[slot];
    m_fieldDepth = depth;
}

inline void Mapper::end()
{
    if (m_field && m_depth == m_fieldDepth)
        m_field = nullptr;
    if (m_entryDepth && m_depth == m_entryDepth) {
        result.entries.append(m_fields.take());
        m_entryDepth = 0;
    }
    if (result.version == 2) {
        if (m_depth == 4)
            m_translation = -1;
        else if (m_depth == 2)
            m_inEntries = false;
    }
    --m_depth;
}

// Reads with Qt's XML reader, which knows the whole of XML and says what is
// wrong with a file, and where.
Result readWithQt(QXmlStreamReader &xml)
{
    Mapper map;
    const auto atLine = [&xml] { return QCoreApplication::translate("kvtmlreader", "line %1").arg(xml.lineNumber()); };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A vocabulary file names its DTD at most; one that declares
            // entities is refused before any of them is expanded into text.
            if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty()) {
                map.refuse(QCoreApplication::translate("kvtmlreader", "it declares entities of its own (%1), which no vocabulary file does").arg(atLine()));
                return map.result;
            }
            break;
        case QXmlStreamReader::StartElement: {
            struct {
                const QXmlStreamAttributes attributes;
                QString value(QLatin1String name) const { return attributes.value(name).toString(); }
                bool is(QLatin1String name, QLatin1String v) const { return attributes.value(name) == v; }
            } attr{xml.attributes()};
            const QStringView name = xml.name();
            if (!map.start(tagOf(std::u16string_view(name.utf16(), name.size())), attr, xml.lineNumber())) {
                if (map.result.reason.isEmpty())
                    map.refuse(QCoreApplication::translate("kvtmlreader", "it is not a KDE vocabulary file: it starts with <%1>, not <kvtml> (%2)")
                                   .arg(name.toString(), atLine()));
                return map.result;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            map.end();
            break;
        case QXmlStreamReader::Characters:
            if (QString *field = map.field())
                field->append(xml.text());
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        const QString where = QCoreApplication::translate("kvtmlreader", "line %1, column %2").arg(xml.lineNumber()).arg(xml.columnNumber());
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            map.refuse(map.result.version == 0 ? QCoreApplication::translate("kvtmlreader", "it holds no KDE vocabulary (no XML element at all)")
                                               : QCoreApplication::translate("kvtmlreader", "it is cut short: it ends at %1 inside an open element").arg(where));
        } else {
            map.refuse(QCoreApplication::translate("kvtmlreader", "it is not well-formed XML: %1 (%2)").arg(clause(xml.errorString()), where));
        }
        return map.result;
    }
    map.result.read = true;
    return map.result;
}

// Asks the system to back the whole 2 MiB stretches of a large piece of
// memory not yet written with huge pages: the reader's results take megabytes
// of new memory, and taking it a page at a time costs more than the reading.
// Only a hint; where it is not taken, the memory is the same.
void adviseHugePages(const void *from, size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(from) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(from);
    Q_UNUSED(bytes);
#endif
}

// The texts a file gives share a few large blocks of UTF-16 instead of taking
// an allocation each, which costs more than all the reading: each text is a
// QString whose characters lie in a block, and a block lives while any text of
// it does (a text that is changed gets its own copy, as a shared QString
// does). Each text is followed by a '\0', as a QString's own characters are.
class TextBlocks {
public:
    // fileBytes sizes the blocks: the texts of a file take fewer characters
    // than it has bytes, and in vocabulary files far fewer.
    explicit TextBlocks(qsizetype fileBytes)
        : m_blockUnits(std::clamp<qsizetype>(fileBytes / 2, kLeastUnits, kMostUnits))
    {
    }
    TextBlocks(const TextBlocks &) = delete;
    TextBlocks &operator=(const TextBlocks &) = delete;
    ~TextBlocks() { release(); }

    // Where a text of at most n characters is written, with room after it for
    // a step of the decoding that writes past the text's end.
    char16_t *room(qsizetype n)
    {
        if (m_end - m_at < n + kSlack)
            newBlock(n + kSlack);
        return m_at;
    }
    // The text written from room() to end.
    QString take(char16_t *end)
    {
        const qsizetype n = end - m_at;
        if (n == 0)
            return QString();
        *end = u'\0';
        // The block has not left this reader yet: no other thread counts its
        // references, so a plain store does what an atomic step would.
        m_block->ref_.storeRelaxed(m_block->ref_.loadRelaxed() + 1);
        QString text(QStringPrivate(m_block, m_at, n));
        m_at = end + 1;
        return text;
    }

private:
    // A small file's texts take one block of 64 KiB; a large file's blocks
    // take at most 16 MiB, and a longer text gets one of its own size.
    static constexpr qsizetype kLeastUnits = 32 * 1024;
    static constexpr qsizetype kMostUnits = 8 * 1024 * 1024;
    static constexpr qsizetype kSlack = 64;

    void newBlock(qsizetype n)
    {
        release();
        const auto [block, data] = QTypedArrayData<char16_t>::allocate(std::max(n, m_blockUnits));
        if (!block)
            qBadAlloc();
        m_block = block;
        m_at = data;
        m_end = data + block->allocatedCapacity();
        adviseHugePages(m_at, size_t(m_end - m_at) * sizeof(char16_t));
    }
    // The reader's own reference; the texts hold the others.
    void release()
    {
        if (m_block && !m_block->deref())
            QTypedArrayData<char16_t>::deallocate(m_block);
        m_block = nullptr;
        m_at = m_end = nullptr;
    }

    const qsizetype m_blockUnits;
    QTypedArrayData<char16_t> *m_block = nullptr;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
};

// The two scans the quick reader spends its time in, in steps as wide as the
// processor takes (AVX-512, AVX2, SSE2 or a byte at a time): finding the bytes
// special in text, sixty-four at a look on every path, and widening ASCII to
// UTF-16, thirty-two, sixteen or one byte a step. Each path gives what the
// others give.
namespace steps {

// Bytes that end or interrupt plain text: markup, references, "]]>", control
// characters (CR among them) and every byte of a non-ASCII character.
constexpr bool specialInText(unsigned char c)
{
    return c < 0x20 ? c != '\t' && c != '\n' : c == '<' || c == '&' || c == ']' || c >= 0x80;
}

// ASCII from [from, to) widened to UTF-16 at out, up to the first other byte;
// from and out are moved past what was written.
void widenAsciiBytes(const char *&from, const char *to, const char *, char16_t *&out)
{
    const char *f = from;
    char16_t *o = out;
    while (f < to && static_cast<unsigned char>(*f) < 0x80)
        *o++ = char16_t(static_cast<unsigned char>(*f++));
    from = f;
    out = o;
}

#if defined(__SSE2__)
// Reads sixteen bytes a step while readEnd allows, and writes sixteen
// characters a step, up to fifteen past the text's end.
void widenAscii16(const char *&from, const char *to, const char *readEnd, char16_t *&out)
{
    const __m128i zero = _mm_setzero_si128();
    const char *f = from;
    char16_t *o = out;
    while (f < to && readEnd - f >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(f));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 8), _mm_unpackhi_epi8(v, zero));
        const ptrdiff_t left = to - f;
        const unsigned lanes = left >= 16 ? 0xFFFFu : (1u << left) - 1;
        const unsigned high = unsigned(_mm_movemask_epi8(v)) & lanes;
        const ptrdiff_t step = high ? __builtin_ctz(high) : left >= 16 ? 16 : left;
        f += step;
        o += step;
        if (high)
            break;
    }
    from = f;
    out = o;
    widenAsciiBytes(from, to, readEnd, out);
}

#define STEPS32 __attribute__((target("avx2,bmi")))
#define STEPS64 __attribute__((target("avx512f,avx512bw,avx512vl,bmi,bmi2")))

STEPS32 void widenAscii32(const char *&from, const char *to, const char *readEnd, char16_t *&out)
{
    const char *f = from;
    char16_t *o = out;
    while (f < to && readEnd - f >= 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(f));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(o), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(o + 16), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
        const ptrdiff_t left = to - f;
        const unsigned lanes = left >= 32 ? ~0u : (1u << left) - 1;
        const unsigned high = unsigned(_mm256_movemask_epi8(v)) & lanes;
        const ptrdiff_t step = high ? _tzcnt_u32(high) : left >= 32 ? 32 : left;
        f += step;
        o += step;
        if (high)
            break;
    }
    from = f;
    out = o;
    widenAscii16(from, to, readEnd, out);
}

// Thirty-two bytes a step, the last with a masked load that reads nothing
// past the text; writes up to thirty-one characters past the text's end.
STEPS64 void widenAscii64(const char *&from, const char *to, const char *, char16_t *&out)
{
    const char *f = from;
    char16_t *o = out;
    while (f < to) {
        const ptrdiff_t left = to - f;
        const __mmask32 lanes = left >= 32 ? ~__mmask32(0) : _bzhi_u32(~0u, unsigned(left));
        const __m256i v = left >= 32 ? _mm256_loadu_si256(reinterpret_cast<const __m256i *>(f)) : _mm256_maskz_loadu_epi8(lanes, f);
        _mm512_storeu_si512(o, _mm512_cvtepu8_epi16(v));
        const __mmask32 high = _mm256_movepi8_mask(v) & lanes;
        const ptrdiff_t step = high ? ptrdiff_t(_tzcnt_u32(high)) : left >= 32 ? 32 : left;
        f += step;
        o += step;
        if (high)
            break;
    }
    from = f;
    out = o;
}
#endif

// The bytes of [p, p + 64) that are special in text, as bits (the lowest for
// p); those from end on count as special, so a scan stops there.
quint64 specialBitsBytes(const char *p, const char *end)
{
    const ptrdiff_t left = end - p;
    const int n = left >= 64 ? 64 : int(left);
    quint64 bits = n == 64 ? 0 : ~quint64(0) << n;
    for (int i = 0; i < n; ++i)
        bits |= quint64(specialInText(static_cast<unsigned char>(p[i]))) << i;
    return bits;
}

#if defined(__SSE2__)
quint64 specialBits16(const char *p, const char *end)
{
    if (end - p < 64)
        return specialBitsBytes(p, end);
    const __m128i below = _mm_set1_epi8(0x20), tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n');
    const __m128i lt = _mm_set1_epi8('<'), amp = _mm_set1_epi8('&'), bracket = _mm_set1_epi8(']');
    quint64 bits = 0;
    for (int i = 0; i < 64; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i control = _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                                                 _mm_cmplt_epi8(v, below));
        const __m128i markup = _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, bracket)));
        bits |= quint64(unsigned(_mm_movemask_epi8(_mm_or_si128(control, markup)))) << i;
    }
    return bits;
}

STEPS32 quint64 specialBits32(const char *p, const char *end)
{
    if (end - p < 64)
        return specialBitsBytes(p, end);
    const __m256i below = _mm256_set1_epi8(0x20), tab = _mm256_set1_epi8('\t'), lf = _mm256_set1_epi8('\n');
    const __m256i lt = _mm256_set1_epi8('<'), amp = _mm256_set1_epi8('&'), bracket = _mm256_set1_epi8(']');
    quint64 bits = 0;
    for (int i = 0; i < 64; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
        const __m256i control = _mm256_andnot_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, tab), _mm256_cmpeq_epi8(v, lf)),
                                                    _mm256_cmpgt_epi8(below, v));
        const __m256i markup = _mm256_or_si256(_mm256_cmpeq_epi8(v, lt),
                                               _mm256_or_si256(_mm256_cmpeq_epi8(v, amp), _mm256_cmpeq_epi8(v, bracket)));
        bits |= quint64(unsigned(_mm256_movemask_epi8(_mm256_or_si256(control, markup)))) << i;
    }
    return bits;
}

STEPS64 quint64 specialBits64(const char *p, const char *end)
{
    const ptrdiff_t left = end - p;
    const __mmask64 lanes = left >= 64 ? ~__mmask64(0) : _bzhi_u64(~0ull, unsigned(left));
    const __m512i v = left >= 64 ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(lanes, p);
    const __mmask64 control = _mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(0x20))
                              & ~(_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\t')) | _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n')));
    const __mmask64 markup = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('<')) | _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('&'))
                             | _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(']'));
    return control | markup | ~lanes;
}
#endif

struct Scans {
    quint64 (*specialBits)(const char *p, const char *end);
    void (*widenAscii)(const char *&from, const char *to, const char *readEnd, char16_t *&out);
};

#if defined(__SSE2__)
const bool kHas32 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
const bool kHas64 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                    && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#endif
int widest = 64;

Scans scans()
{
#if defined(__SSE2__)
    if (kHas64 && widest >= 64)
        return {specialBits64, widenAscii64};
    if (kHas32 && widest >= 32)
        return {specialBits32, widenAscii32};
    if (widest >= 16)
        return {specialBits16, widenAscii16};
#endif
    return {specialBitsBytes, widenAsciiBytes};
}

// Decodes [from, to), UTF-8 known to be sound, to UTF-16 at out, reading up to
// readEnd; gives the end of what it wrote. From the text's first non-ASCII
// byte on, Qt's decoder takes the rest; it keeps a U+FEFF at the start as the
// character it is.
char16_t *decodeUtf8(const Scans &with, const char *from, const char *to, const char *readEnd, char16_t *out)
{
    with.widenAscii(from, to, readEnd, out);
    if (from == to)
        return out;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return reinterpret_cast<char16_t *>(decoder.appendToBuffer(reinterpret_cast<QChar *>(out), QByteArrayView(from, to - from)));
}

} // namespace steps

// A quick reader for the XML that vocabulary files are made of: UTF-8 text,
// elements with plain names and attributes, the five named and the numbered
// character references, comments and CDATA sections, an XML declaration and
// a DOCTYPE that names its DTD. It reads those much faster than Qt's reader
// and gives what Qt's would. Whatever else it meets, anything unusual or wrong
// included (bytes that are not UTF-8 too), it leaves to Qt's reader (false),
// which then reads the file from the start and says what is wrong, and where.
class QuickReader {
public:
    QuickReader(const char *begin, const char *end)
        : p(begin)
        , m_end(end)
    {
    }

    bool run(Result &out);

private:
    bool at(std::string_view s) const { return size_t(m_end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0; }
    static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool high(char c) { return static_cast<unsigned char>(c) >= 0x80; }
    // The loops below go through a local cursor: through p itself, which a
    // char may alias, each byte would store it again.
    void skipSpace()
    {
        const char *c = p;
        while (c < m_end && space(*c))
            ++c;
        p = c;
    }
    // Two short names are the same: a call of memcmp costs more than they
    // take, and so does a loop that ends at a different byte for each name.
    static bool same(std::string_view a, std::string_view b)
    {
        const size_t n = a.size();
        if (n != b.size())
            return false;
        const auto load = [](const char *at, auto word) {
            std::memcpy(&word, at, sizeof word);
            return word;
        };
        if (n >= 8 && n <= 16) // two words that overlap in the middle
            return load(a.data(), uint64_t()) == load(b.data(), uint64_t())
                   && load(a.data() + n - 8, uint64_t()) == load(b.data() + n - 8, uint64_t());
        if (n >= 4 && n < 8)
            return load(a.data(), uint32_t()) == load(b.data(), uint32_t())
                   && load(a.data() + n - 4, uint32_t()) == load(b.data() + n - 4, uint32_t());
        return a == b;
    }
    bool prolog();
    bool comment();
    bool name(std::string_view &out);
    bool knownName(std::string_view &out, Tag &tag);
    bool startTag();
    template <typename Attr>
    bool opened(Tag kind, std::string_view name, const Attr &attr, bool empty);
    bool endTag();
    void closed();
    void endElement();
    bool regularEntries();
    // The bytes of a tag that the reading of regular entries expects, set
    // out for a compare of sixteen bytes a step.
    struct Literal {
        alignas(16) char bytes[32] = {};
        size_t size = 0;
        template <size_t N>
        constexpr Literal(const char (&s)[N])
            : size(N - 1)
        {
            static_assert(N - 1 <= 32);
            for (size_t i = 0; i < size; ++i)
                bytes[i] = s[i];
        }
    };
    // The bytes at p are those.
    bool sees(const Literal &lit) const
    {
#if defined(__SSE2__)
        if (m_end - p >= 32) {
            const auto equal = [](const char *at, const char *with) {
                return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)),
                                                                 _mm_load_si128(reinterpret_cast<const __m128i *>(with)))));
            };
            const auto first = [](size_t n) { return n >= 16 ? 0xFFFFu : (1u << n) - 1; };
            if ((equal(p, lit.bytes) & first(lit.size)) != first(lit.size))
                return false;
            return lit.size <= 16 || (equal(p + 16, lit.bytes + 16) & first(lit.size - 16)) == first(lit.size - 16);
        }
#endif
        return size_t(m_end - p) >= lit.size && std::memcmp(p, lit.bytes, lit.size) == 0;
    }
    bool text();
    bool cdata();
    bool reference(bool keep);
    static bool plainUtf8(const char *from, const char *to);
    static bool xmlChars(const char *from, const char *to);
    const char *nonAscii(const char *from) const;
    void keep(const char *from, const char *to);
    void gather();
    void keepLines(const char *from, const char *to);
    // A piece of the file's text; a U+FEFF that starts it is a character like any other.
    static QString utf8(const char *data, qsizetype size)
    {
        if (size < 3 || std::memcmp(data, "\xEF\xBB\xBF", 3) != 0)
            return QString::fromUtf8(data, size);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }

    const char *p;
    const char *m_end;
    const steps::Scans m_scans = steps::scans();
    // Which bytes of the sixty-four from m_bitsFrom on are special in text:
    // a window that serves the several texts and tags it spans.
    const char *m_bitsFrom = p;
    quint64 m_bits = m_scans.specialBits(p, m_end);
    const char *nextSpecialInText(const char *from)
    {
        for (;;) {
            if (from < m_bitsFrom || from - m_bitsFrom >= 64) {
                m_bitsFrom = from;
                m_bits = m_scans.specialBits(from, m_end);
            }
            const quint64 ahead = m_bits >> (from - m_bitsFrom);
            if (ahead)
                return std::min(from + __builtin_ctzll(ahead), m_end);
            from = m_bitsFrom + 64;
        }
    }
    // Before the result, which holds texts of its blocks.
    TextBlocks m_texts{m_end - p};
    Mapper m_map;
    // The open elements' names and what they are to the mapping; the mapping
    // refuses deeper nesting before it is reached.
    std::array<std::string_view, kMaxDepth + 1> m_open;
    std::array<Tag, kMaxDepth + 1> m_openTags;
    int m_openCount = 0;
    // An attribute's name and raw value, for the mapping's few questions.
    std::array<std::pair<std::string_view, std::string_view>, 8> m_attrs;
    int m_attrCount = 0;
    // The open field's UTF-8, decoded once when it closes: while it is one
    // piece of the file it stays there (from, to), else it is gathered in bytes.
    const char *m_keptFrom = nullptr;
    const char *m_keptTo = nullptr;
    bool m_gathered = false;
    std::string m_bytes;
};

// The bytes of a run of non-ASCII characters are UTF-8, and none of them is
// U+FFFE or U+FFFF, which XML does not allow.
bool QuickReader::plainUtf8(const char *from, const char *to)
{
    if (!QByteArrayView(from, to - from).isValidUtf8())
        return false;
    for (const char *c = from; c + 2 < to; ++c) {
        if (*c == '\xEF' && c[1] == '\xBF' && (c[2] == '\xBE' || c[2] == '\xBF'))
            return false;
    }
    return true;
}

// The bytes are UTF-8 of characters XML allows, white space included.
bool QuickReader::xmlChars(const char *from, const char *to)
{
    for (const char *c = from; c < to; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 && !space(*c))
            return false;
    }
    return plainUtf8(from, to);
}

// Where the run of non-ASCII bytes that starts at from ends.
const char *QuickReader::nonAscii(const char *from) const
{
    while (from < m_end && high(*from))
        ++from;
    return from;
}

bool QuickReader::prolog()
{
    static const QRegularExpression declaration(QStringLiteral(
        R"(^<\?xml version=(["'])1\.0\1( encoding=(["'])[Uu][Tt][Ff]-8\3)?( standalone=(["'])(yes|no)\5)? ?\?>)"));
    static const QRegularExpression doctype(
        QStringLiteral(R"(^<!DOCTYPE[ \t\r\n]+kvtml([ \t\r\n]+(SYSTEM[ \t\r\n]+"[A-Za-z0-9 ./:_-]*"|PUBLIC[ \t\r\n]+"[A-Za-z0-9 ./:_-]*"[ \t\r\n]+"[A-Za-z0-9./:_-]*"))?[ \t\r\n]*>)"));
    if (at("\xEF\xBB\xBF"))
        p += 3;
    // Both patterns match ASCII only: no byte they pass over needs a check of its UTF-8.
    if (at("<?xml")) {
        const QString head = QString::fromLatin1(p, std::min<qsizetype>(m_end - p, 200));
        const QRegularExpressionMatch m = declaration.match(head);
        if (!m.hasMatch())
            return false;
        p += m.capturedLength();
    }
    bool doctypeSeen = false;
    for (;;) {
        skipSpace();
        if (at("<!--")) {
            if (!comment())
                return false;
        } else if (at("<!DOCTYPE") && !doctypeSeen) {
            const QString head = QString::fromLatin1(p, std::min<qsizetype>(m_end - p, 300));
            const QRegularExpressionMatch m = doctype.match(head);
            if (!m.hasMatch())
                return false;
            p += m.capturedLength();
            doctypeSeen = true;
        } else {
            return at("<") && !at("<!") && !at("<?");
        }
    }
}

bool QuickReader::comment()
{
    p += 4;
    const char *close = static_cast<const char *>(memmem(p, m_end - p, "--", 2));
    if (!close || close + 2 >= m_end || close[2] != '>')
        return false; // "--" inside a comment, or no end: Qt's to judge
    if (!xmlChars(p, close))
        return false;
    p = close + 3;
    return true;
}

bool QuickReader::name(std::string_view &out)
{
    // 1: may start a name, 2: may go on one.
    static const std::array<unsigned char, 256> kind = [] {
        std::array<unsigned char, 256> k{};
        for (int c = 'a'; c <= 'z'; ++c)
            k[c] = k[c - 'a' + 'A'] = 1;
        k['_'] = 1;
        for (int c = '0'; c <= '9'; ++c)
            k[c] = 2;
        k['-'] = k['.'] = 2;
        return k;
    }();
    const char *const from = p;
    const char *c = p;
    if (c >= m_end || kind[static_cast<unsigned char>(*c)] != 1)
        return false;
    ++c;
#if defined(__SSE2__)
    // Sixteen bytes at a time, without a branch for each: names differ in
    // length, and a loop that ends at a different byte each time is
    // mispredicted at each end.
    while (m_end - c >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
        const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
        // '-', '.', '/' and the digits lie together; '/' is no name character.
        const __m128i digitOrMark = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('/')),
                                                     _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('-' - 1)),
                                                                   _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1))));
        const __m128i nameByte = _mm_or_si128(_mm_or_si128(letter, digitOrMark), _mm_cmpeq_epi8(v, _mm_set1_epi8('_')));
        const unsigned others = ~unsigned(_mm_movemask_epi8(nameByte)) & 0xFFFF;
        if (others) {
            c += __builtin_ctz(others);
            goto named;
        }
        c += 16;
    }
#endif
    while (c < m_end && kind[static_cast<unsigned char>(*c)])
        ++c;
#if defined(__SSE2__)
named:
#endif
    p = c;
    out = std::string_view(from, c - from);
    // A name with a colon or another character Qt must judge (namespaces, other scripts).
    return c < m_end && (space(*c) || *c == '>' || *c == '/' || *c == '=');
}

// The name at p when it is one of the mapping's, as name() would read it:
// those bytes, and then no name character but one that ends a name.
bool QuickReader::knownName(std::string_view &out, Tag &tag)
{
    static constexpr std::pair<std::string_view, Tag> known[] = {
        {"entry", Tag::Entry}, {"translation", Tag::Translation}, {"text", Tag::Text}, {"comment", Tag::Comment},
        {"example", Tag::Example}, {"entries", Tag::Entries}, {"kvtml", Tag::Kvtml}, {"e", Tag::E},
        {"o", Tag::O}, {"t", Tag::T}};
    if (p >= m_end)
        return false;
    for (const auto &[n, t] : known) {
        if (*p == n[0] && size_t(m_end - p) > n.size() && same(std::string_view(p, n.size()), n)) {
            const char after = p[n.size()];
            if (!(space(after) || after == '>' || after == '/' || after == '='))
                return false;
            out = std::string_view(p, n.size());
            tag = t;
            p += n.size();
            return true;
        }
    }
    return false;
}

bool QuickReader::startTag()
{
    ++p; // '<'
    // The mapping's own names are known by their bytes, all others are read.
    std::string_view tag;
    Tag kind = Tag::Other;
    if (!knownName(tag, kind)) {
        if (!name(tag))
            return false;
        kind = tagOf(tag);
    }
    m_attrCount = 0;
    for (;;) {
        const char *before = p;
        skipSpace();
        if (p >= m_end)
            return false;
        if (*p == '>' || *p == '/')
            break;
        if (p == before)
            return false; // attributes are set apart by white space
        std::string_view attrName;
        if (m_end - p > 2 && p[0] == 'i' && p[1] == 'd' && (space(p[2]) || p[2] == '=')) {
            attrName = std::string_view(p, 2); // the usual one, known by its bytes
            p += 2;
        } else if (!name(attrName) || attrName.starts_with("xml")) {
            return false;
        }
        if (m_attrCount == int(m_attrs.size()))
            return false;
        skipSpace();
        if (p >= m_end || *p != '=')
            return false;
        ++p;
        skipSpace();
        if (p >= m_end || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        const char *const value = p;
        const char *c = p;
        while (c < m_end && *c != quote) {
            if (high(*c)) {
                const char *run = nonAscii(c);
                if (!plainUtf8(c, run))
                    return false;
                c = run;
                continue;
            }
            // References and white space other than spaces change a value: Qt's to read.
            if (*c == '<' || *c == '&' || static_cast<unsigned char>(*c) < 0x20)
                return false;
            ++c;
        }
        p = c;
        if (p >= m_end)
            return false;
        for (int i = 0; i < m_attrCount; ++i) {
            if (same(m_attrs[i].first, attrName))
                return false; // an attribute given twice
        }
        m_attrs[m_attrCount++] = {attrName, std::string_view(value, p - value)};
        ++p; // the closing quote
    }
    const bool empty = *p == '/';
    if (empty && (p + 1 >= m_end || p[1] != '>'))
        return false;
    p += empty ? 2 : 1;

    struct {
        const QuickReader *r;
        std::string_view raw(QLatin1String name) const
        {
            for (int i = 0; i < r->m_attrCount; ++i) {
                if (same(r->m_attrs[i].first, std::string_view(name.data(), name.size())))
                    return r->m_attrs[i].second;
            }
            return {};
        }
        QString value(QLatin1String name) const
        {
            const std::string_view v = raw(name);
            return utf8(v.data(), qsizetype(v.size()));
        }
        bool is(QLatin1String name, QLatin1String v) const { return same(raw(name), std::string_view(v.data(), v.size())); }
    } attr{this};
    return opened(kind, tag, attr, empty);
}

// A start tag has been read: the mapping is told, and the element is open
// unless it was empty.
template <typename Attr>
inline bool QuickReader::opened(Tag kind, std::string_view name, const Attr &attr, bool empty)
{
    if (!m_map.start(kind, attr, 0))
        return false; // refused: Qt's reader says why, and where
    if (empty) {
        endElement();
    } else {
        m_open[m_openCount] = name;
        m_openTags[m_openCount++] = kind;
    }
    return true;
}

bool QuickReader::endTag()
{
    p += 2; // "</"
    // Only the open element's name may follow, and then no other name character.
    if (m_openCount == 0)
        return false;
    const std::string_view open = m_open[m_openCount - 1];
    if (size_t(m_end - p) <= open.size() || !same(std::string_view(p, open.size()), open))
        return false;
    p += open.size();
    if (!space(*p) && *p != '>')
        return false;
    skipSpace();
    if (p >= m_end || *p != '>')
        return false;
    ++p;
    closed();
    return true;
}

// The open element's end tag has been read.
inline void QuickReader::closed()
{
    --m_openCount;
    endElement();
}

// An element ends; when it was the open field, the field's text is decoded.
void QuickReader::endElement()
{
    QString *field = m_map.field();
    m_map.end();
    if (!field || m_map.field())
        return;
    // A field is collected once, so it is empty still: the text is moved in.
    const auto decode = [this](const char *from, const char *to, const char *readEnd) {
        return m_texts.take(steps::decodeUtf8(m_scans, from, to, readEnd, m_texts.room(to - from)));
    };
    if (m_gathered)
        *field = decode(m_bytes.data(), m_bytes.data() + m_bytes.size(), m_bytes.data() + m_bytes.size());
    else if (m_keptFrom)
        *field = decode(m_keptFrom, m_keptTo, m_end);
    m_keptFrom = m_keptTo = nullptr;
    m_gathered = false;
}

// Keeps the bytes from..to for the open field.
void QuickReader::keep(const char *from, const char *to)
{
    if (from == to)
        return;
    if (!m_gathered && !m_keptFrom) {
        m_keptFrom = from;
        m_keptTo = to;
        return;
    }
    gather();
    m_bytes.append(from, size_t(to - from));
}

// From here on the open field's bytes are gathered in m_bytes.
void QuickReader::gather()
{
    if (m_gathered)
        return;
    m_bytes.clear();
    if (m_keptFrom)
        m_bytes.append(m_keptFrom, size_t(m_keptTo - m_keptFrom));
    m_gathered = true;
}

// Keeps bytes with line ends as XML gives them: CR LF and a lone CR each become LF.
void QuickReader::keepLines(const char *from, const char *to)
{
    while (from < to) {
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', to - from));
        if (!cr) {
            keep(from, to);
            return;
        }
        keep(from, cr);
        gather();
        m_bytes.push_back('\n');
        from = cr + 1;
        if (from < to && *from == '\n')
            ++from;
    }
}

bool QuickReader::reference(bool keepIt)
{
    const char *semi = static_cast<const char *>(std::memchr(p, ';', std::min<ptrdiff_t>(m_end - p, 12)));
    if (!semi)
        return false;
    const std::string_view ref(p + 1, semi - p - 1);
    char32_t code = 0;
    if (ref == "amp")
        code = '&';
    else if (ref == "lt")
        code = '<';
    else if (ref == "gt")
        code = '>';
    else if (ref == "quot")
        code = '"';
    else if (ref == "apos")
        code = '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 6)
            return false;
        for (const char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            code = code * (hex ? 16 : 10) + d;
        }
        const bool xmlChar = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
                             || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!xmlChar)
            return false;
    } else {
        return false; // an entity of the file's own: Qt's to refuse
    }
    if (keepIt) {
        // As UTF-8 among the field's other bytes; a reference's CR stays CR.
        char bytes[4];
        const char *const end = unicodetext::putUtf8(bytes, code);
        gather();
        m_bytes.append(bytes, size_t(end - bytes));
    }
    p = semi + 1;
    return true;
}


bool QuickReader::text()
{
    const bool into = m_map.field() != nullptr;
    const bool topLevel = m_openCount == 0;
    const char *run = p;
    for (;;) {
        p = nextSpecialInText(p);
        if (topLevel) {
            for (const char *c = run; c < p; ++c) {
                if (!space(*c))
                    return false; // text outside the root element
            }
        }
        if (p >= m_end || *p == '<') {
            if (into)
                keep(run, p);
            return true;
        }
        const char c = *p;
        if (high(c)) {
            const char *after = nonAscii(p);
            if (topLevel || !plainUtf8(p, after))
                return false;
            p = after;
            continue;
        }
        if (c == '\r') {
            if (into)
                keepLines(run, p + 1);
            ++p;
            if (p < m_end && *p == '\n')
                ++p;
            run = p;
            continue;
        }
        if (c == ']' && !at("]]>")) {
            ++p; // plain after all
            continue;
        }
        if (c != '&' || topLevel)
            return false;
        if (into)
            keep(run, p);
        if (!reference(into))
            return false;
        run = p;
    }
}

// The entries as the KDE programs and this program write them, read the
// quick way:
//   <entry id="N"><translation id="0"><text>…</text><comment>…</comment>
//   <example>…</example></translation><translation id="1"><text>…</text>
//   </translation></entry>
// with or without white space between the tags, and the lessons' references
// to them, <entry id="N"/>. At each place the bytes of the tags that may
// come next are known, and each is checked with one compare; a tag so found
// does to the reader and the mapping what the general reading of it would.
// So at the first byte not foreseen (another element, an attribute more, a
// comment, a file cut short) the general reading goes on from that very
// place, and gives what it always gives. Called wherever the general reading
// stands; false when the file is refused.
// The general steps it shares are taken into its own body (flatten): there
// the tag each serves is known, and most of their questions answer
// themselves; called, they made this reading half as slow again.
__attribute__((flatten)) bool QuickReader::regularEntries()
{
    // White space between tags is passed over only where no field is open.
    if (m_map.result.version != 2 || m_openCount < 2 || m_map.field())
        return true;
    // The id the entry or translation has, which is all a translation is asked.
    struct {
        std::string_view id;
        QString value(QLatin1String name) const
        {
            return name == QLatin1String("id") ? QString::fromLatin1(id.data(), qsizetype(id.size())) : QString();
        }
        bool is(QLatin1String name, QLatin1String v) const
        {
            // Short enough that a call of memcmp would cost more than the bytes.
            const auto equal = [](std::string_view a, QLatin1String b) {
                if (a.size() != size_t(b.size()))
                    return false;
                for (size_t i = 0; i < a.size(); ++i) {
                    if (a[i] != b.data()[i])
                        return false;
                }
                return true;
            };
            return equal("id", name) && equal(id, v);
        }
    } attr;
    // A start tag of the name the literal ends in: then ">" or "/>", with
    // the one attribute id="digits" before it or none; read up to its end.
    bool empty = false;
    const auto startTag = [this, &attr, &empty](const Literal &start) {
        if (!sees(start))
            return false;
        const char *c = p + start.size;
        attr.id = {};
        if (m_end - c >= 5 && std::memcmp(c, " id=\"", 5) == 0) {
            const char *const digits = c + 5;
            c = digits;
            while (c < m_end && *c >= '0' && *c <= '9')
                ++c;
            if (c >= m_end || *c != '"')
                return false;
            attr.id = std::string_view(digits, size_t(c - digits));
            ++c;
        }
        empty = c < m_end && *c == '/';
        if (empty)
            ++c;
        if (c >= m_end || *c != '>')
            return false;
        p = c + 1;
        return true;
    };
    // The name as it stands in the tag just read, as the general reading keeps it.
    const auto nameAt = [](const char *tagStart, const Literal &start) { return std::string_view(tagStart + 1, start.size - 1); };

    // How deep in an entry the reading stands: 2 among the entries, 3 in an
    // entry, 4 in a translation, 5 in one of its texts; 0 elsewhere, where
    // only the lessons' references are foreseen.
    int level = m_openCount <= 5 && m_openTags[1] == Tag::Entries ? m_openCount : 0;
    for (int depth = 3; level && depth <= m_openCount; ++depth) {
        const Tag tag = m_openTags[depth - 1];
        if (!(depth == 3   ? tag == Tag::Entry
              : depth == 4 ? tag == Tag::Translation
                           : tag == Tag::Text || tag == Tag::Comment || tag == Tag::Example))
            level = 0;
    }
    static constexpr Literal entry = "<entry", translation = "<translation";
    static constexpr std::pair<Literal, Tag> fields[] = {{"<text>", Tag::Text}, {"<comment>", Tag::Comment}, {"<example>", Tag::Example}};
    static constexpr Literal fieldEnds[] = {"</text>", "</comment>", "</example>"};
    for (;;) {
        if (level < 5) {
            // Between tags: white space the mapping does not look at.
            while (p < m_end && space(*p))
                ++p;
        }
        const char *const tagStart = p;
        switch (level) {
        case 0:
        case 2:
            if (!startTag(entry))
                return true;
            if (!opened(Tag::Entry, nameAt(tagStart, entry), attr, empty))
                return false;
            if (!empty && level == 0)
                return true; // an entry element elsewhere: the general reading goes on inside it
            if (!empty)
                level = 3;
            break;
        case 3:
            // The byte after '<' tells which tag may come.
            if (m_end - p > 1 && p[1] == '/') {
                if (!sees("</entry>"))
                    return true;
                p += 8;
                closed();
                level = 2;
            } else if (startTag(translation) && !empty) {
                if (!opened(Tag::Translation, nameAt(tagStart, translation), attr, false))
                    return false;
                level = 4;
            } else {
                p = tagStart;
                return true;
            }
            break;
        case 4: {
            const char second = m_end - p > 1 ? p[1] : '\0';
            if (second == '/') {
                if (!sees("</translation>"))
                    return true;
                p += 14;
                closed();
                level = 3;
                break;
            }
            const auto *field = second == 't' ? &fields[0] : second == 'c' ? &fields[1] : second == 'e' ? &fields[2] : nullptr;
            if (!field || !sees(field->first))
                return true;
            p += field->first.size;
            attr.id = {};
            if (!opened(field->second, std::string_view(tagStart + 1, field->first.size - 2), attr, false))
                return false;
            level = 5;
            break;
        }
        default: {
            // The text, then its end tag.
            if (!text())
                return false;
            const Tag tag = m_openTags[4];
            const Literal &end = fieldEnds[tag == Tag::Text ? 0 : tag == Tag::Comment ? 1 : 2];
            if (!sees(end))
                return true;
            p += end.size;
            closed();
            level = 4;
            break;
        }
        }
    }
}

bool QuickReader::cdata()
{
    p += 9; // "<![CDATA["
    const char *close = static_cast<const char *>(memmem(p, m_end - p, "]]>", 3));
    if (!close || !xmlChars(p, close))
        return false;
    if (m_map.field())
        keepLines(p, close);
    p = close + 3;
    return true;
}

bool QuickReader::run(Result &out)
{
    if (!prolog())
        return false;
    // An entry takes some 300 bytes in the files the export writes and more in
    // most others: room for that many spares the list's growing. No list holds
    // more than 32766 entries, so a larger file gets no more room up front.
    m_map.result.entries.reserve(std::min<qsizetype>((m_end - p) / 256, 1 << 16));
    if (const qsizetype room = m_map.result.entries.capacity())
        adviseHugePages(m_map.result.entries.data(), size_t(room) * sizeof(VocabEntry));
    bool rootSeen = false;
    while (p < m_end) {
        if (!regularEntries())
            return false;
        if (p >= m_end)
            break;
        if (*p != '<') {
            if (!text())
                return false;
            continue;
        }
        const char next = p + 1 < m_end ? p[1] : '\0';
        if (next == '/') {
            if (!endTag())
                return false;
        } else if (next == '!' && at("<!--")) {
            if (!comment())
                return false;
        } else if (next == '!' && at("<![CDATA[")) {
            if (m_openCount == 0 || !cdata())
                return false;
        } else if (next == '!' || next == '?') {
            return false;
        } else {
            if (m_openCount == 0 && rootSeen)
                return false; // a second root
            rootSeen = true;
            if (!startTag())
                return false;
        }
    }
    if (!rootSeen || !m_openCount == 0)
        return false;
    out = std::move(m_map.result);
    out.read = true;
    return true;
}

} // namespace

Result readWithStreamReader(const QByteArray &bytes)
{
    const QString encoding = declaredEncoding(bytes);
    const bool saysUtf8 = encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8");
    if (saysUtf8 && !startsAsUtf16(bytes) && !bytes.isValidUtf8()) {
        // Such files exist among the published lists; every byte is a
        // character of Windows-1252, the code page they were typed in.
        QXmlStreamReader xml(codepage1252::decode(bytes));
        Result result = readWithQt(xml);
        result.readAs1252 = true;
        return result;
    }
    QXmlStreamReader xml(bytes);
    return readWithQt(xml);
}

int limitSteps(int widest)
{
    const int previous = steps::widest;
    steps::widest = widest;
    return previous;
}

Result read(const QByteArray &bytes)
{
    // Plain UTF-8 vocabulary, the usual file, goes the quick way; the quick
    // reader itself checks that every byte is UTF-8.
    if (!startsAsUtf16(bytes)) {
        Result quick;
        if (QuickReader(bytes.constData(), bytes.constData() + bytes.size()).run(quick))
            return quick;
    }
    return readWithStreamReader(bytes);
}

} // namespace kvtmlreader
