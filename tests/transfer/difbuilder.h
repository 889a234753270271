#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A Data Interchange Format file in the layout the program's first spreadsheet
// wrote: line 5 the record count, line 8 the cell count, CR LF line ends, every
// cell a text. Texts are written as given, so a test can put in doubled quotes.
inline QByteArray difFile(int line5, int line8, const QList<QStringList> &records, const char *end = "\r\n")
{
    QStringList lines{"TABLE", "0,1", "\"\"", "TUPLES", QStringLiteral("0,%1").arg(line5), "\"\"", "VECTORS",
                      QStringLiteral("0,%1").arg(line8), "\"\"", "DATA", "0,0", "\"\""};
    for (const QStringList &r : records) {
        lines << "-1,0" << "BOT";
        for (const QString &cell : r)
            lines << "1,0" << QLatin1Char('"') + cell + QLatin1Char('"');
    }
    lines << "-1,0" << "EOD";
    return lines.join(QLatin1String(end)).toLatin1() + end;
}
