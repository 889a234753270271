/*
 * Builds the constant rows that describe each export format, pairing the names shown to the user
 * with the function that writes the file. Each row is created on the first call and lives until
 * the program ends, so a dialog may keep a pointer to it.
 */
#include "exportkinds.h"

#include "ankitext.h"
#include "kvtmlwriter.h"

#include <QCoreApplication>

namespace exportkinds {

QString ExportKind::filter() const
{
    // For ankiText, untranslated, this gives "Text for Anki and spreadsheets (*.txt)|*.txt".
    const QString pattern = QStringLiteral("*.") + extension;
    return label + QStringLiteral(" (") + pattern + QStringLiteral(")|") + pattern;
}

// The names are taken in the learner's language when first asked for; the
// language is chosen once at start.
const ExportKind &kvtml()
{
    static const ExportKind kind{QCoreApplication::translate("exportkinds", "KDE vocabulary"), QStringLiteral("kvtml"),
                                 QCoreApplication::translate("exportkinds", "Export words as KDE vocabulary"),
                                 kvtmlwriter::writeFile};
    return kind;
}

const ExportKind &ankiText()
{
    static const ExportKind kind{QCoreApplication::translate("exportkinds", "Text for Anki and spreadsheets"),
                                 QStringLiteral("txt"),
                                 QCoreApplication::translate("exportkinds",
                                                             "Export words as text for Anki and spreadsheets"),
                                 ankitext::writeFile};
    return kind;
}

} // namespace exportkinds
