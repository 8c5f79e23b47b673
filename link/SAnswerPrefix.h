#pragma once

#include <QByteArray>

// The start of an expected line and the byte that splits the rest of it into
// fields. Descriptors point at these, so every instance must outlive them:
// define them with static storage.
struct SAnswerPrefix
{
    QByteArray text;
    char separator = ',';
};
