#include "kvtmlreader.h"

#include "codepage1252.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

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

// The fields of one entry as they are met, each kept at its first appearance.
struct Fields {
    QString text0, comment0, example0, text1, example1;
    bool has[5] = {};

    void clear() { *this = Fields(); }

    VocabEntry entry() const
    {
        return VocabEntry{text0, comment0.isEmpty() ? text1 : comment0, example0.isEmpty() ? example1 : example0};
    }
};

class Reader {
public:
    explicit Reader(QXmlStreamReader &xml)
        : m_xml(xml)
    {
    }

    Result run();

private:
    // A refused file gives none of the entries read before the fault.
    bool refuse(const QString &reason)
    {
        m_result.reason = reason;
        m_result.entries.clear();
        return false;
    }
    QString atLine() const { return QStringLiteral("line %1").arg(m_xml.lineNumber()); }

    bool startElement();
    void endElement();
    // Starts collecting the characters of a field element (into slot of m_fields).
    void collect(int slot);

    QXmlStreamReader &m_xml;
    Result m_result;
    int m_depth = 0;
    bool m_inEntries = false; // KVTML 2: inside <entries>
    int m_entryDepth = 0;     // depth of the open entry element (<entry> or <e>), 0 when none
    int m_translation = -1;   // KVTML 2: the open translation's id (0 or 1), -1 for none or another
    bool m_seenT = false;     // KVTML 1: this entry's first <t> has been met
    QString *m_field = nullptr;
    int m_fieldDepth = 0;
    Fields m_fields;
};

Result Reader::run()
{
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A vocabulary file names its DTD at most; one that declares
            // entities is refused before any of them is expanded into text.
            if (!m_xml.entityDeclarations().isEmpty() || !m_xml.notationDeclarations().isEmpty()) {
                refuse(QStringLiteral("it declares entities of its own (%1), which no vocabulary file does").arg(atLine()));
                return m_result;
            }
            break;
        case QXmlStreamReader::StartElement:
            if (!startElement())
                return m_result;
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            if (m_field)
                m_field->append(m_xml.text());
            break;
        default:
            break;
        }
    }
    if (m_xml.hasError()) {
        const QString where = QStringLiteral("line %1, column %2").arg(m_xml.lineNumber()).arg(m_xml.columnNumber());
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            refuse(m_depth == 0 && m_result.version == 0
                       ? QStringLiteral("it holds no KDE vocabulary (no XML element at all)")
                       : QStringLiteral("it is cut short: it ends at %1 inside an open element").arg(where));
        } else {
            refuse(QStringLiteral("it is not well-formed XML: %1 (%2)").arg(clause(m_xml.errorString()), where));
        }
        return m_result;
    }
    m_result.read = true;
    return m_result;
}

bool Reader::startElement()
{
    ++m_depth;
    if (m_depth > kMaxDepth)
        return refuse(QStringLiteral("its elements nest more than %1 deep (%2)").arg(kMaxDepth).arg(atLine()));
    const QStringView name = m_xml.name();
    if (m_depth == 1) {
        if (name != QLatin1String("kvtml")) {
            return refuse(QStringLiteral("it is not a KDE vocabulary file: it starts with <%1>, not <kvtml> (%2)")
                              .arg(name.toString(), atLine()));
        }
        const QStringView version = m_xml.attributes().value(QLatin1String("version"));
        if (version.isEmpty() || version.startsWith(QLatin1Char('1')))
            m_result.version = 1;
        else if (version == QLatin1String("2") || version.startsWith(QLatin1String("2.")))
            m_result.version = 2;
        else
            return refuse(QStringLiteral("it is KVTML version \"%1\" (%2), and only versions 1 and 2.0 are read")
                              .arg(version.toString().left(40), atLine()));
        return true;
    }

    if (m_result.version == 2) {
        if (m_depth == 2) {
            m_inEntries = name == QLatin1String("entries");
        } else if (m_depth == 3 && m_inEntries && name == QLatin1String("entry")) {
            m_entryDepth = m_depth;
            m_fields.clear();
        } else if (m_depth == 4 && m_entryDepth && name == QLatin1String("translation")) {
            const QStringView id = m_xml.attributes().value(QLatin1String("id"));
            m_translation = id == QLatin1String("0") ? 0 : id == QLatin1String("1") ? 1 : -1;
        } else if (m_depth == 5 && m_entryDepth && m_translation >= 0 && !m_field) {
            if (name == QLatin1String("text"))
                collect(m_translation == 0 ? 0 : 3);
            else if (name == QLatin1String("comment") && m_translation == 0)
                collect(1);
            else if (name == QLatin1String("example"))
                collect(m_translation == 0 ? 2 : 4);
        }
        return true;
    }

    // KVTML 1: <e> entries straight under the root, <o> and <t> inside them.
    if (m_depth == 2 && name == QLatin1String("e")) {
        m_entryDepth = m_depth;
        m_fields.clear();
        m_seenT = false;
    } else if (m_depth == 3 && m_entryDepth) {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (name == QLatin1String("o") && !m_fields.has[0]) {
            m_fields.comment0 = attributes.value(QLatin1String("r")).toString();
            m_fields.example0 = attributes.value(QLatin1String("x")).toString();
            collect(0);
        } else if (name == QLatin1String("t") && !m_seenT) {
            m_seenT = true;
            m_fields.example1 = attributes.value(QLatin1String("x")).toString();
            collect(3);
        }
    }
    return true;
}

void Reader::collect(int slot)
{
    if (m_fields.has[slot])
        return;
    m_fields.has[slot] = true;
    QString *slots[5] = {&m_fields.text0, &m_fields.comment0, &m_fields.example0, &m_fields.text1, &m_fields.example1};
    m_field = slots[slot];
    m_fieldDepth = m_depth;
}

void Reader::endElement()
{
    if (m_field && m_depth == m_fieldDepth)
        m_field = nullptr;
    if (m_entryDepth && m_depth == m_entryDepth) {
        m_result.entries.append(m_fields.entry());
        m_entryDepth = 0;
    }
    if (m_result.version == 2) {
        if (m_depth == 4)
            m_translation = -1;
        else if (m_depth == 2)
            m_inEntries = false;
    }
    --m_depth;
}

} // namespace

Result read(const QByteArray &bytes)
{
    const QString encoding = declaredEncoding(bytes);
    const bool saysUtf8 = encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8");
    if (saysUtf8 && !startsAsUtf16(bytes) && !bytes.isValidUtf8()) {
        // Such files exist among the published lists; every byte is a
        // character of Windows-1252, the code page they were typed in.
        QXmlStreamReader xml(codepage1252::decode(bytes));
        Result result = Reader(xml).run();
        result.readAs1252 = true;
        return result;
    }
    QXmlStreamReader xml(bytes);
    return Reader(xml).run();
}

} // namespace kvtmlreader
