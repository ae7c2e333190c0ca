// The commands of a macro item and the select codes of its document argument.
#pragma once

#include <QByteArray>
#include <QtGlobal>

enum TMacroCmd : quint8 {
    mcNotify = 0,
    mcExecute = 1,
    mcSelect = 2,
    mcMouseToControl = 3,
    mcMouseToPoint = 4,
    mcMouseDown = 5,
    mcMouseUp = 6,
    mcSleep = 7,
    mcRepaint = 8,
};
constexpr int TMacroCmdCount = 9;

// Values of SelectDocIndex below 0; 0 and up is a document's index.
enum TSelectCode : qint32 {
    diNone = -1,
    diBack = -2,
    diPrev = -3,
    diNext = -4,
    diDown = -5,
    diUp = -6,
    diUpNext = -7,
};

// The name the stream writes for a command ("mcNotify"...).
QByteArray macroCmdName(TMacroCmd cmd);
// The command of that name (exact spelling); false when there is none.
bool macroCmdFromName(const QByteArray& name, TMacroCmd& cmd);
// "diNone".."diUpNext" for the select codes, empty for other values.
QByteArray selectCodeName(qint32 code);
