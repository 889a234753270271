#pragma once

#include <QColor>

class QTextEdit;

// The look of a card, shared by Quick Flash and the review: large bold type
// read from the middle, dark on the card's own light colour in any desktop
// theme; and which side of a card comes first.
namespace flashcard {

inline const QColor kWordCardColour(255, 192, 128);       // light orange
inline const QColor kDefinitionCardColour(255, 255, 192); // light yellow

void dress(QTextEdit *card, const QColor &colour);

// Whether the cards show the definition first and reveal the word: the
// learner's choice in Quick Flash, remembered across runs, which the review
// follows too.
bool definitionFirst();
void setDefinitionFirst(bool on);

} // namespace flashcard
