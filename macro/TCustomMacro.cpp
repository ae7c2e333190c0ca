#include "macro/TCustomMacro.h"

#include "kit/CastError.h"
#include "macro/TMacroItem.h"

TCustomMacro::TCustomMacro(kit::Persistent* owner, ItemClass itemClass)
    : TOwnedObjectCollection(owner, itemClass)
{
}

TCustomMacro::~TCustomMacro() = default;

TMacroItem* TCustomMacro::Items(int index) const
{
    return kit::as<TMacroItem>(kit::Collection::Items(index));
}

TMacroItem* TCustomMacro::Add()
{
    return kit::as<TMacroItem>(kit::Collection::Add());
}
