/*
 * Gives a card's text box its look and keeps the side order in an INI file. The getter and setter
 * each open the settings afresh under one key, so no copy is held between calls.
 */
#include "flashcard.h"

#include "paths.h"

#include <QSettings>
#include <QTextEdit>

namespace flashcard {

namespace {

constexpr qreal kCardPointSize = 13.5;
const QString kDefinitionFirstKey = QStringLiteral("QuickFlash/DefinitionFirst");

// Returned as a temporary, which QSettings allows although it cannot be copied.
QSettings settings()
{
    return QSettings(paths::settingsFile(), QSettings::IniFormat);
}

} // namespace

void dress(QTextEdit *card, const QColor &colour)
{
    QFont font = card->font();
    font.setPointSizeF(kCardPointSize);
    font.setBold(true);
    card->setFont(font);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Base, colour);
    // Fixed along with the light base, since a dark theme's pale text would vanish on it.
    palette.setColor(QPalette::Text, Qt::black);
    card->setPalette(palette);
    // A card reads from its middle; a word longer than the card breaks
    // anywhere rather than running out of sight.
    QTextOption option = card->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    card->document()->setDefaultTextOption(option);
    card->setLineWrapMode(QTextEdit::WidgetWidth);
    card->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    card->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool definitionFirst()
{
    return settings().value(kDefinitionFirstKey, false).toBool();
}

void setDefinitionFirst(bool on)
{
    // The temporary is destroyed as this statement ends, which writes the change out.
    settings().setValue(kDefinitionFirstKey, on);
}

} // namespace flashcard
