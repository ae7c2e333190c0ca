// One object of a form stream with its stored values and the objects it owns.
#pragma once

#include "kit/formstream/FormValue.h"

#include <QByteArray>

#include <vector>

struct FormObject {
    QByteArray className;   // e.g. "TDocs"
    QByteArray name;        // design-time name; empty for an unnamed object
    FormProperties properties;
    std::vector<FormObject> children;
};
