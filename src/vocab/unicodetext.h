#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Texts as the learner sees them: letters that are grapheme clusters (a letter
// with its accents, an emoji with its modifiers, a flag), and comparisons that
// do not depend on how a text happens to be composed. Texts are stored as
// entered; only comparisons and counts use these.
namespace unicodetext {

// How many letters the learner sees in text.
qsizetype letterCount(QStringView text);

// Where each letter of text starts, and text.size() last: letter i is
// text[bounds[i], bounds[i + 1]).
QList<qsizetype> letterBounds(QStringView text);

// text split into its letters.
QStringList letters(const QString &text);

// The first n letters of text (all of it when it has fewer).
QString leftLetters(const QString &text, qsizetype n);

// text in Unicode normalisation form C (a plain ASCII text is returned as is).
QString composed(const QString &text);

// The form two texts compare equal in when they differ only in case or in how
// their letters are composed: form C, then Unicode case folding, with the
// special cases learners expect: the dotted capital İ folds to i, the dotless ı
// stays its own letter, ß and ẞ fold to ss, and in a Turkish or Azerbaijani
// locale the capital I folds to ı.
QString folded(const QString &text);
// The same for a known answer of turkicLocale(), for a run of many texts.
QString folded(const QString &text, bool turkic);
// Appends folded(text, turkic) to out; a plain ASCII text makes no string of its own.
void appendFolded(QStringView text, bool turkic, QString &out);

// Whether the user's locale folds the capital I to the dotless ı (Turkish, Azerbaijani).
bool turkicLocale();

// Whether text should read right to left: its first strong character is of a
// right-to-left script (Arabic, Hebrew, ...).
bool isRightToLeft(QStringView text);

// Writes the code point u (not a surrogate) as UTF-8 at o, one to four bytes;
// returns where they end. For writers that build UTF-8 as they escape.
inline char *putUtf8(char *o, char32_t u)
{
    if (u < 0x80) {
        *o++ = char(u);
    } else if (u < 0x800) {
        *o++ = char(0xC0 | (u >> 6));
        *o++ = char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        *o++ = char(0xE0 | (u >> 12));
        *o++ = char(0x80 | ((u >> 6) & 0x3F));
        *o++ = char(0x80 | (u & 0x3F));
    } else {
        *o++ = char(0xF0 | (u >> 18));
        *o++ = char(0x80 | ((u >> 12) & 0x3F));
        *o++ = char(0x80 | ((u >> 6) & 0x3F));
        *o++ = char(0x80 | (u & 0x3F));
    }
    return o;
}

} // namespace unicodetext
