#include "unicodetext.h"

#include <QLocale>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace unicodetext {
namespace {

// Plain ASCII text (no CR LF pair) has one letter per character; Qt checks it with vector code.
bool simpleAscii(QStringView text)
{
    return QtPrivate::isAscii(text) && !text.contains(u'\r');
}

} // namespace

bool turkicLocale()
{
    const QLocale::Language lang = QLocale().language();
    return lang == QLocale::Turkish || lang == QLocale::Azerbaijani;
}

QList<qsizetype> letterBounds(QStringView text)
{
    QList<qsizetype> bounds;
    if (simpleAscii(text)) {
        bounds.resize(text.size() + 1);
        for (qsizetype i = 0; i <= text.size(); ++i)
            bounds[i] = i;
        return bounds;
    }
    bounds.reserve(text.size() + 1);
    bounds.append(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        bounds.append(at);
    if (bounds.constLast() != text.size())
        bounds.append(text.size());
    return bounds;
}

qsizetype letterCount(QStringView text)
{
    if (simpleAscii(text))
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

QStringList letters(const QString &text)
{
    const QList<qsizetype> b = letterBounds(text);
    QStringList out;
    out.reserve(b.size() - 1);
    for (qsizetype i = 0; i + 1 < b.size(); ++i)
        out.append(text.mid(b[i], b[i + 1] - b[i]));
    return out;
}

QString leftLetters(const QString &text, qsizetype n)
{
    if (n <= 0)
        return QString();
    if (simpleAscii(text))
        return text.left(n);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype at = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        at = next;
    }
    return text.left(at);
}

QString composed(const QString &text)
{
    if (QtPrivate::isAscii(text))
        return text;
    return text.normalized(QString::NormalizationForm_C);
}

QString folded(const QString &text)
{
    return folded(text, turkicLocale());
}

namespace {

// folded() of a text that is not plain ASCII, or holds an I a Turkic locale folds.
QString foldedBeyondAscii(const QString &text, bool turkic)
{
    // Below U+0300 (Latin-1 and the Latin extensions) no letter composes with
    // another and folding gives no combining mark: such text is composed already.
    const bool composedAlready = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; });
    QString t = composedAlready ? text : text.normalized(QString::NormalizationForm_C);
    // The few letters whose folding learners expect otherwise than Unicode's
    // simple folding gives; most texts hold none and are folded as they are.
    const auto special = [turkic](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x0130 || u == 0x00DF || u == 0x1E9E || (turkic && u == u'I');
    };
    if (std::any_of(t.cbegin(), t.cend(), special)) {
        QString mended(2 * t.size(), Qt::Uninitialized); // ß, the one that grows, becomes two
        char16_t *out = reinterpret_cast<char16_t *>(mended.data());
        char16_t *const start = out;
        for (QChar c : std::as_const(t)) {
            switch (c.unicode()) {
            case 0x0130: // İ
                *out++ = u'i';
                break;
            case u'I': // only in a Turkic locale
                *out++ = 0x0131;
                break;
            case 0x00DF: // ß
            case 0x1E9E: // ẞ
                *out++ = u's';
                *out++ = u's';
                break;
            default:
                *out++ = c.unicode();
            }
        }
        mended.truncate(out - start);
        t = std::move(mended);
    }
    QString f = t.toCaseFolded();
    // Folding a composed text leaves it composed save for a few letters; only a changed text is checked again.
    if (!composedAlready && f != t)
        f = f.normalized(QString::NormalizationForm_C);
    return f;
}

// Whether c leaves plain ASCII folding: beyond ASCII, or the I a Turkic locale folds to ı.
inline bool beyondAscii(char16_t c, bool turkic)
{
    return c >= 0x80 || (turkic && c == u'I');
}

} // namespace

QString folded(const QString &text, bool turkic)
{
    // Plain ASCII folds A to Z and nothing else (in a Turkic locale I takes the
    // long way): most words of most lists are looked at once here and shared
    // as they are.
    bool upper = false;
    for (const QChar c : text) {
        if (beyondAscii(c.unicode(), turkic))
            return foldedBeyondAscii(text, turkic);
        upper = upper || (c >= u'A' && c <= u'Z');
    }
    if (!upper)
        return text;
    QString lower = text;
    for (QChar &c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lower;
}

void appendFolded(QStringView text, bool turkic, QString &out)
{
    // Plain ASCII (checked with Qt's vector code) is lowered straight into
    // out, in a loop the compiler can vectorise too.
    if (!QtPrivate::isAscii(text) || (turkic && text.contains(u'I'))) {
        out.append(foldedBeyondAscii(text.toString(), turkic));
        return;
    }
    const qsizetype n = text.size();
    const qsizetype old = out.size();
    out.resize(old + n);
    const char16_t *const src = text.utf16();
    char16_t *const dst = reinterpret_cast<char16_t *>(out.data()) + old;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        dst[i] = char16_t(c - u'A') < 26 ? char16_t(c + (u'a' - u'A')) : c;
    }
}

bool isRightToLeft(QStringView text)
{
    return text.isRightToLeft();
}

} // namespace unicodetext
