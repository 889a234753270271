#include "programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace programmodule {

QObject *load(const char *fileName)
{
    const QString here = QCoreApplication::applicationDirPath();
    QStringList tried;
    for (const QString &folder : {here, here + QStringLiteral("/" JUMBLIX_MODULE_DIR_FROM_PROGRAM)}) {
        QPluginLoader loader(QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(fileName)));
        if (QObject *root = loader.instance())
            return root;
        tried << loader.fileName() + QStringLiteral(": ") + loader.errorString();
    }
    qWarning("The module %s cannot be loaded (%s)", fileName, qPrintable(tried.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace programmodule
