#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reading the vocabulary files of the KDE learning programs (KVTML), version 2
// and the older version 1 layout, leniently: only the elements that give a
// word, its definition and its sentence are looked at, and no DTD is read or
// checked. Pure logic: no file, no window.
namespace kvtmlreader {

struct Result {
    // True when the file gave its entries; false with reason when it is refused.
    bool read = false;
    // Every entry in file order, an empty word included (the import skips those).
    // The quick reader's texts share a few large blocks of storage, which live
    // while any of its texts does; each text is changed as any other QString.
    QList<VocabEntry> entries;
    // Why the file is refused, as a clause that follows "Cannot import "file": ".
    QString reason;
    // 2 for KVTML 2, 1 for the older layout; 0 when refused before it was known.
    int version = 0;
    // The file says it is UTF-8 (or says nothing) but its bytes are not: it was
    // read as Windows-1252, where every byte is a character, so no entry is lost.
    bool readAs1252 = false;
};

// Deeper nesting than this is refused: no vocabulary file comes near it, and
// the reader's memory stays small whatever a file holds.
inline constexpr int kMaxDepth = 64;

// Reads a whole file's bytes.
//  KVTML 2: per <entry> of <entries>, Word = <text> of <translation id="0">;
//  Definition = its <comment>, or when that is empty the <text> of
//  <translation id="1">; Sentence = its <example>, or else the <example> of
//  translation 1.
//  KVTML 1: per <e>, Word = <o>; Definition = the o's remark (r), or else the
//  first <t>; Sentence = the o's example (x), or else the t's.
// Texts stand as in the file, entities decoded, nothing trimmed.
// Plain UTF-8 files are read by a quick reader of the XML such files are made
// of; whatever it does not know, and every damaged file, is read by Qt's XML
// reader, which also names the fault and its line.
Result read(const QByteArray &bytes);

// The same reading, always with Qt's XML reader: read() gives what this gives,
// only sooner. For checks.
Result readWithStreamReader(const QByteArray &bytes);

// For tests: the widest steps the quick reader's scans may take, 64, 32, 16
// or 1 byte (the widest the processor offers is the default); returns the
// last limit.
int limitSteps(int widest);

} // namespace kvtmlreader
