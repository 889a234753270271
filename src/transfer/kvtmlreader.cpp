#include "kvtmlreader.h"

#include "codepage1252.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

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

    VocabEntry entry() const
    {
        return VocabEntry{text0, comment0.isEmpty() ? text1 : comment0, example0.isEmpty() ? example1 : example0};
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
bool Mapper::start(Tag tag, const Attr &attr, qint64 line)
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

void Mapper::end()
{
    if (m_field && m_depth == m_fieldDepth)
        m_field = nullptr;
    if (m_entryDepth && m_depth == m_entryDepth) {
        result.entries.append(m_fields.entry());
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

// A quick reader for the XML that vocabulary files are made of: UTF-8 text,
// elements with plain names and attributes, the five named and the numbered
// character references, comments and CDATA sections, an XML declaration and
// a DOCTYPE that names its DTD. It reads those much faster than Qt's reader
// (a list of 32766 entries in a few milliseconds) and gives what Qt's would.
// Whatever else it meets, anything unusual or wrong included, it leaves to Qt's
// reader (false), which then reads the file from the start and says what is
// wrong, and where.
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
    void skipSpace()
    {
        while (p < m_end && space(*p))
            ++p;
    }
    bool prolog();
    bool comment();
    bool name(std::string_view &out);
    bool startTag();
    bool endTag();
    bool text();
    bool cdata();
    bool reference(QString *into);
    void appendText(QString *into, const char *from, const char *to);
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
    Mapper m_map;
    std::vector<std::string_view> m_open;
    // An attribute's name and raw value, for the mapping's few questions.
    std::array<std::pair<std::string_view, std::string_view>, 8> m_attrs;
    int m_attrCount = 0;
};

bool QuickReader::prolog()
{
    static const QRegularExpression declaration(QStringLiteral(
        R"(^<\?xml version=(["'])1\.0\1( encoding=(["'])[Uu][Tt][Ff]-8\3)?( standalone=(["'])(yes|no)\5)? ?\?>)"));
    static const QRegularExpression doctype(
        QStringLiteral(R"(^<!DOCTYPE[ \t\r\n]+kvtml([ \t\r\n]+(SYSTEM[ \t\r\n]+"[A-Za-z0-9 ./:_-]*"|PUBLIC[ \t\r\n]+"[A-Za-z0-9 ./:_-]*"[ \t\r\n]+"[A-Za-z0-9./:_-]*"))?[ \t\r\n]*>)"));
    if (at("\xEF\xBB\xBF"))
        p += 3;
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
    // The comment's characters must be XML characters too.
    for (const char *c = p; c < close; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if ((u < 0x20 && !space(*c)) || (u == 0xEF && c + 2 < close && c[1] == '\xBF' && (c[2] == '\xBE' || c[2] == '\xBF')))
            return false;
    }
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
    const char *from = p;
    if (p >= m_end || kind[static_cast<unsigned char>(*p)] != 1)
        return false;
    ++p;
    while (p < m_end && kind[static_cast<unsigned char>(*p)])
        ++p;
    out = std::string_view(from, p - from);
    // A name with a colon or another character Qt must judge (namespaces, other scripts).
    return p < m_end && (space(*p) || *p == '>' || *p == '/' || *p == '=');
}

bool QuickReader::startTag()
{
    ++p; // '<'
    std::string_view tag;
    if (!name(tag))
        return false;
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
        if (!name(attrName) || attrName.starts_with("xml") || m_attrCount == int(m_attrs.size()))
            return false;
        skipSpace();
        if (p >= m_end || *p != '=')
            return false;
        ++p;
        skipSpace();
        if (p >= m_end || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        const char *value = p;
        while (p < m_end && *p != quote) {
            const auto u = static_cast<unsigned char>(*p);
            // References and white space other than spaces change a value: Qt's to read.
            if (*p == '<' || *p == '&' || u < 0x20 || (u == 0xEF && m_end - p > 2 && p[1] == '\xBF' && (p[2] == '\xBE' || p[2] == '\xBF')))
                return false;
            ++p;
        }
        if (p >= m_end)
            return false;
        for (int i = 0; i < m_attrCount; ++i) {
            if (m_attrs[i].first == attrName)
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
                if (r->m_attrs[i].first == std::string_view(name.data(), name.size()))
                    return r->m_attrs[i].second;
            }
            return {};
        }
        QString value(QLatin1String name) const
        {
            const std::string_view v = raw(name);
            return utf8(v.data(), qsizetype(v.size()));
        }
        bool is(QLatin1String name, QLatin1String v) const { return raw(name) == std::string_view(v.data(), v.size()); }
    } attr{this};
    if (!m_map.start(tagOf(tag), attr, 0))
        return false; // refused: Qt's reader says why, and where
    if (empty)
        m_map.end();
    else
        m_open.push_back(tag);
    return true;
}

bool QuickReader::endTag()
{
    p += 2; // "</"
    std::string_view tag;
    if (!name(tag) || m_open.empty() || m_open.back() != tag)
        return false;
    skipSpace();
    if (p >= m_end || *p != '>')
        return false;
    ++p;
    m_open.pop_back();
    m_map.end();
    return true;
}

void QuickReader::appendText(QString *into, const char *from, const char *to)
{
    // Line ends as XML gives them: CR LF and a lone CR each become LF.
    while (from < to) {
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', to - from));
        const char *stop = cr ? cr : to;
        into->append(utf8(from, stop - from));
        if (!cr)
            break;
        into->append(QLatin1Char('\n'));
        from = cr + 1;
        if (from < to && *from == '\n')
            ++from;
    }
}

bool QuickReader::reference(QString *into)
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
    if (into)
        into->append(QString::fromUcs4(&code, 1));
    p = semi + 1;
    return true;
}

bool QuickReader::text()
{
    // Bytes that end or interrupt plain text: markup, references, CR, "]]>",
    // control characters and the lead byte of U+FFFE and U+FFFF.
    static const std::array<bool, 256> special = [] {
        std::array<bool, 256> s{};
        for (int c = 0; c < 0x20; ++c)
            s[c] = c != '\t' && c != '\n';
        s['\r'] = s['<'] = s['&'] = s[']'] = s[0xEF] = true;
        return s;
    }();
    QString *into = m_map.field();
    const bool topLevel = m_open.empty();
    const char *run = p;
    for (;;) {
        while (p < m_end && !special[static_cast<unsigned char>(*p)])
            ++p;
        if (topLevel) {
            for (const char *c = run; c < p; ++c) {
                if (!space(*c))
                    return false; // text outside the root element
            }
        }
        if (p >= m_end || *p == '<') {
            if (into)
                appendText(into, run, p);
            return true;
        }
        const auto u = static_cast<unsigned char>(*p);
        if (u == '\r' || (u == ']' && !at("]]>")) || (u == 0xEF && !(m_end - p > 2 && p[1] == '\xBF' && (p[2] == '\xBE' || p[2] == '\xBF')))) {
            ++p; // plain after all
            continue;
        }
        if (u != '&' || topLevel)
            return false;
        if (into)
            appendText(into, run, p);
        if (!reference(into))
            return false;
        run = p;
    }
}

bool QuickReader::cdata()
{
    p += 9; // "<![CDATA["
    const char *close = static_cast<const char *>(memmem(p, m_end - p, "]]>", 3));
    if (!close)
        return false;
    for (const char *c = p; c < close; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if ((u < 0x20 && !space(*c)) || (u == 0xEF && c + 2 < close && c[1] == '\xBF' && (c[2] == '\xBE' || c[2] == '\xBF')))
            return false;
    }
    if (QString *into = m_map.field())
        appendText(into, p, close);
    p = close + 3;
    return true;
}

bool QuickReader::run(Result &out)
{
    if (!prolog())
        return false;
    bool rootSeen = false;
    while (p < m_end) {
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
            if (m_open.empty() || !cdata())
                return false;
        } else if (next == '!' || next == '?') {
            return false;
        } else {
            if (m_open.empty() && rootSeen)
                return false; // a second root
            rootSeen = true;
            if (!startTag())
                return false;
        }
    }
    if (!rootSeen || !m_open.empty())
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

Result read(const QByteArray &bytes)
{
    // Plain UTF-8 vocabulary, the usual file, goes the quick way.
    if (bytes.isValidUtf8() && !startsAsUtf16(bytes)) {
        Result quick;
        if (QuickReader(bytes.constData(), bytes.constData() + bytes.size()).run(quick))
            return quick;
    }
    return readWithStreamReader(bytes);
}

} // namespace kvtmlreader
