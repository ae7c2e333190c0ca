// A live macro: the ordered TMacroItem commands of one document's macro property.
#pragma once

#include "macro/TOwnedObjectCollection.h"

class TMacroItem;

class TCustomMacro : public TOwnedObjectCollection
{
public:
    TCustomMacro(kit::Persistent* owner, ItemClass itemClass);
    ~TCustomMacro() override;

    TMacroItem* Items(int index) const;
    TMacroItem* Add();
    KIT_CLASS_NAME(TCustomMacro)
};
