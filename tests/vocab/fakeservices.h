#pragma once

#include "listservices.h"

#include <QList>
#include <QStringList>

// Stands in for the program around a list: keeps the messages, serves set draws.
class FakeServices : public ListServices {
public:
    QStringList messages;
    QList<float> draws;
    int randomizeCalls = 0;

    void showMessage(const QString &prompt) override { messages << prompt; }
    void randomize() override { ++randomizeCalls; }
    float rnd() override { return draws.isEmpty() ? 0.0f : draws.takeFirst(); }
};
