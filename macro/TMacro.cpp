#include "macro/TMacro.h"

#include "macro/TMacroItem.h"

TMacro::TMacro(Persistent* document)
    : TCustomMacro(document, &TMacroItem::Create)
{
}

TMacro::~TMacro() = default;
