/*
 * Changes just the application font's family, so its size is kept.
 */
#include "screenfont.h"

#include <QApplication>
#include <QFont>

void useScreenFont()
{
    QFont f = QApplication::font();
    f.setFamily(QStringLiteral("DejaVu Sans"));
    QApplication::setFont(f);
}
