/*
 * Describes each export format as one constant row that pairs its names and extension with the
 * function that writes it.
 */
#include "exportkinds.h"

#include "ankitext.h"
#include "kvtmlwriter.h"

namespace exportkinds {

QString ExportKind::filter() const
{
    // The bar parts the shown name from the pattern: extension "txt" ends the filter with
    // "(*.txt)|*.txt".
    const QString pattern = QStringLiteral("*.") + extension;
    return label + QStringLiteral(" (") + pattern + QStringLiteral(")|") + pattern;
}

const ExportKind &kvtml()
{
    // Built on the first call and kept until the program ends, so pointers to it stay valid.
    static const ExportKind kind{QStringLiteral("KDE vocabulary"), QStringLiteral("kvtml"),
                                 QStringLiteral("Export words as KDE vocabulary"), kvtmlwriter::writeFile};
    return kind;
}

const ExportKind &ankiText()
{
    static const ExportKind kind{QStringLiteral("Text for Anki and spreadsheets"), QStringLiteral("txt"),
                                 QStringLiteral("Export words as text for Anki and spreadsheets"), ankitext::writeFile};
    return kind;
}

} // namespace exportkinds
