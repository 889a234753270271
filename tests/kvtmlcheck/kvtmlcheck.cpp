// Opens each KDE vocabulary file named on the command line with the KDE
// programs' own library and prints what it finds, one line each, fields
// separated by tabs, with backslash, tab, CR and LF written as \\, \t, \r, \n:
//   F <file> <number of entries in its lessons>
//   I <name of column 0> <name of column 1>
//   E <text 0> <text 1> <comment 0> <example 0>
// Exits with 1 when a file cannot be opened.
#include <KEduVocDocument>
#include <KEduVocExpression>
#include <KEduVocIdentifier>
#include <KEduVocLesson>
#include <KEduVocTranslation>

#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>

static QString escaped(QString s)
{
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    int status = 0;
    for (const QString &path : app.arguments().mid(1)) {
        KEduVocDocument doc;
        const KEduVocDocument::ErrorCode code = doc.open(QUrl::fromLocalFile(path), KEduVocDocument::FileOpenReadOnly);
        if (code != KEduVocDocument::NoError) {
            out << "X\t" << escaped(path) << '\t' << KEduVocDocument::errorDescription(code) << '\n';
            status = 1;
            continue;
        }
        const QList<KEduVocExpression *> entries = doc.lesson()->entries(KEduVocContainer::Recursive);
        out << "F\t" << escaped(path) << '\t' << entries.size() << '\n';
        out << "I\t" << escaped(doc.identifierCount() > 0 ? doc.identifier(0).name() : QString()) << '\t'
            << escaped(doc.identifierCount() > 1 ? doc.identifier(1).name() : QString()) << '\n';
        for (KEduVocExpression *e : entries) {
            KEduVocTranslation *t0 = e->translation(0);
            KEduVocTranslation *t1 = e->translation(1);
            out << "E\t" << escaped(t0 ? t0->text() : QString()) << '\t' << escaped(t1 ? t1->text() : QString()) << '\t'
                << escaped(t0 ? t0->comment() : QString()) << '\t' << escaped(t0 ? t0->example() : QString()) << '\n';
        }
    }
    return status;
}
