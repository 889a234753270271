#pragma once

#include <QString>

// What a word list needs from the program around it: a way to tell the user
// something and the program's random generator. The application supplies one
// that forwards to its toolkit; tests supply their own.
class ListServices {
public:
    virtual ~ListServices() = default;
    virtual void showMessage(const QString &prompt) = 0;
    // Mixes the clock into the generator; an unchanged clock never repeats earlier draws.
    virtual void randomize() = 0;
    // A draw r with 0 <= r < 1.
    virtual float rnd() = 0;
};
