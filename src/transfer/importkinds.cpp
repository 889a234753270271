/*
 * Keeps one constant table of importable file formats and derives the rest from it. importFile
 * looks a path up through kindOf and calls the reader in the row found, or shows
 * unknownKindMessage. The filter chosen in a file dialog plays no part in that; the file's
 * extension alone decides.
 */
#include "importkinds.h"

#include "toolkit.h"
#include "wordimport.h"

#include <QFileInfo>

namespace importkinds {

const QList<ImportKind> &all()
{
    static const QList<ImportKind> kinds{
        {QStringLiteral("Vocab Data"), QStringLiteral("word lists"), {QStringLiteral("vcb")},
         wordimport::ImportListFile},
        {QStringLiteral("Data Interchange Format"), QStringLiteral("Data Interchange Format files"),
         {QStringLiteral("dif")}, wordimport::ImportDifFile},
        {QStringLiteral("Text"), QStringLiteral("text files"), {QStringLiteral("txt"), QStringLiteral("tsv")},
         wordimport::ImportTabFile},
        {QStringLiteral("Comma-separated values"), QStringLiteral("comma-separated values"),
         {QStringLiteral("csv")}, wordimport::ImportCsvFile},
        {QStringLiteral("KDE vocabulary"), QStringLiteral("KDE vocabulary files"), {QStringLiteral("kvtml")},
         wordimport::ImportKvtmlFile},
    };
    return kinds;
}

const ImportKind *kindOf(const QString &path)
{
    // suffix() is what follows the last dot, so "list.old.TXT" gives "txt". A name without a dot
    // gives an empty string, which no row lists.
    const QString ext = QFileInfo(path).suffix().toLower();
    for (const ImportKind &kind : all()) {
        if (kind.extensions.contains(ext))
            return &kind;
    }
    return nullptr;
}

namespace {

// The extensions as the given pattern shows each, joined by sep: "*.txt;*.tsv".
QString joined(const QStringList &extensions, QLatin1StringView prefix, QLatin1StringView sep)
{
    QStringList parts;
    for (const QString &ext : extensions)
        parts << prefix + ext;
    return parts.join(sep);
}

} // namespace

QString filter()
{
    QStringList parts;
    for (const ImportKind &kind : all()) {
        const QString patterns = joined(kind.extensions, QLatin1StringView("*."), QLatin1StringView(";"));
        // Adds two parts for each kind, the shown name and its patterns, so the final join
        // alternates them: "Text (*.txt;*.tsv)|*.txt;*.tsv".
        parts << kind.label + QStringLiteral(" (") + patterns + QLatin1Char(')') << patterns;
    }
    parts << QStringLiteral("All files (*.*)") << QStringLiteral("*.*");
    return parts.join(QLatin1Char('|'));
}

QString unknownKindMessage(const QString &path)
{
    QStringList named;
    for (const ImportKind &kind : all())
        named << kind.description + QStringLiteral(" (")
                     + joined(kind.extensions, QLatin1StringView("."), QLatin1StringView(", ")) + QLatin1Char(')');
    // Taken off so that "and" can precede it; the table must have at least one row, as takeLast()
    // needs a non-empty list.
    const QString last = named.takeLast();
    const QString list = named.isEmpty() ? last : named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    // Both values go into one arg() call, so a "%2" within the file name is not taken for a
    // placeholder.
    return QStringLiteral("\"%1\" cannot be imported: words are imported from %2.")
        .arg(QFileInfo(path).fileName(), list);
}

void importFile(const QString &path, QWidget *owner)
{
    if (const ImportKind *kind = kindOf(path))
        kind->import(path, owner);
    else
        toolkit().msgBox(unknownKindMessage(path), MsgButtons::OK);
}

} // namespace importkinds
