#pragma once

#include <QColor>

class QTextEdit;

// The look of a card, shared by Quick Flash and the review: large bold type
// read from the middle, dark on the card's own light colour in any desktop
// theme.
namespace flashcard {

inline const QColor kWordCardColour(255, 192, 128);       // light orange
inline const QColor kDefinitionCardColour(255, 255, 192); // light yellow

void dress(QTextEdit *card, const QColor &colour);

} // namespace flashcard
