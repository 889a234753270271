#pragma once

#include <QString>

// One entry of a word list.
struct VocabEntry {
    QString Word;
    QString Definition;
    QString Sentence;

    friend bool operator==(const VocabEntry &, const VocabEntry &) = default;
};
