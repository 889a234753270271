/*
 * Chooses the reader for an imported file from its name and builds the texts shown to the user
 * from the same table. importFile looks the extension up with kindOf, then either calls the reader
 * in the matching row or shows a message listing the kinds that can be read. filter and
 * unknownKindMessage walk that table too, so a new row shows up in both without further changes.
 */
#include "importkinds.h"

#include "toolkit.h"
#include "wordimport.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace importkinds {

// The names are taken in the learner's language when first asked for; the
// language is chosen once at start.
const QList<ImportKind> &all()
{
    // The extensions must be lower case, since kindOf lowers the file's suffix before comparing.
    // If two rows shared one, the earlier row would win.
    static const QList<ImportKind> kinds{
        {QCoreApplication::translate("importkinds", "Vocab Data"),
         QCoreApplication::translate("importkinds", "word lists"), {QStringLiteral("vcb")},
         wordimport::ImportListFile},
        {QCoreApplication::translate("importkinds", "Data Interchange Format"),
         QCoreApplication::translate("importkinds", "Data Interchange Format files"), {QStringLiteral("dif")},
         wordimport::ImportDifFile},
        {QCoreApplication::translate("importkinds", "Text"),
         QCoreApplication::translate("importkinds", "text files"), {QStringLiteral("txt"), QStringLiteral("tsv")},
         wordimport::ImportTabFile},
        {QCoreApplication::translate("importkinds", "Comma-separated values"),
         QCoreApplication::translate("importkinds", "comma-separated values"), {QStringLiteral("csv")},
         wordimport::ImportCsvFile},
        {QCoreApplication::translate("importkinds", "KDE vocabulary"),
         QCoreApplication::translate("importkinds", "KDE vocabulary files"), {QStringLiteral("kvtml")},
         wordimport::ImportKvtmlFile},
    };
    return kinds;
}

const ImportKind *kindOf(const QString &path)
{
    // The suffix is what follows the last dot: "words.old.CSV" gives "csv". A name without a dot
    // gives an empty string, which no row holds.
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
        // Each kind adds two parts, name and pattern, so the text row becomes "Text
        // (*.txt;*.tsv)|*.txt;*.tsv" once joined.
        parts << kind.label + QStringLiteral(" (") + patterns + QLatin1Char(')') << patterns;
    }
    parts << QCoreApplication::translate("importkinds", "All files (*.*)") << QStringLiteral("*.*");
    return parts.join(QLatin1Char('|'));
}

QString unknownKindMessage(const QString &path)
{
    QStringList named;
    for (const ImportKind &kind : all())
        named << kind.description + QStringLiteral(" (")
                     + joined(kind.extensions, QLatin1StringView("."), QLatin1StringView(", ")) + QLatin1Char(')');
    // Needs at least one row in the table; with the present five, four are left for the comma
    // list.
    const QString last = named.takeLast();
    // "a, b and c": the last two joined as the language joins them.
    const QString list = named.isEmpty()
        ? last
        : QCoreApplication::translate("importkinds", "%1 and %2").arg(named.join(QStringLiteral(", ")), last);
    // Both values go in through one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return QCoreApplication::translate("importkinds", "\"%1\" cannot be imported: words are imported from %2.")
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
