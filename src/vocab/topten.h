#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>

// One place of the top-ten table.
struct TopTenEntry {
    double Date = 0; // days since 30 December 1899, whole days
    QString Name;
    qint16 Score = 0; // 0 marks a free place

    friend bool operator==(const TopTenEntry &, const TopTenEntry &) = default;
};

using TopTenTable = std::array<TopTenEntry, 10>; // place 1 is index 0

// Day counts as the top-ten file stores them.
double dateToDayCount(const QDate &date);
// An invalid date for counts outside the years 100..9999 or not finite.
QDate dayCountToDate(double days);

// The top-ten file: ten records, place 1 first, each an 8-byte little-endian
// double date, a 16-bit name length, the name in code page 1252 and a 16-bit
// score. Readers of this plain form ignore the bytes after the tenth record;
// when a name holds a character outside the code page, the record keeps '?'
// for it and a Unicode trailer there holds every name exactly (unicodetrailer.h).
namespace toptenfile {

// Reads as many whole, sound records as the bytes hold into table, in place
// order; places not supplied are left as they are. Reading stops at the first
// record that is cut short or carries an impossible date. With all ten read,
// names come from a sound Unicode trailer after them. Returns the number of
// records read.
int parse(const QByteArray &bytes, TopTenTable &table);

// The ten records, and the Unicode trailer when a name needs one, laid over
// the start of old, whose bytes past them stay. A record holds '?' for each
// name character code page 1252 cannot hold.
QByteArray serialize(const TopTenTable &table, const QByteArray &old = {});

// Reads the file into table (a missing file reads nothing and is no error).
// Returns false with error for a file that exists but cannot be read.
bool readFile(const QString &path, TopTenTable &table, QString &error);
// Writes the table over the start of the file, keeping any longer old tail;
// the file is replaced atomically. Error names the file and the reason.
bool writeFile(const QString &path, const TopTenTable &table, QString &error);

} // namespace toptenfile
