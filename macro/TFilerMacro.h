// A macro in its stored form: TFilerMacroItem items, no owner.
#pragma once

#include "kit/objects/Collection.h"
#include "kit/formstream/FormValue.h"

class TFilerMacroItem;

class TFilerMacro : public kit::Collection
{
public:
    TFilerMacro();
    ~TFilerMacro() override;

    TFilerMacroItem* Items(int index) const;
    TFilerMacroItem* Add();

    // Every item's stored properties, in order; an empty macro is an empty list.
    std::vector<kit::FormProperties> StoredItems() const;
    // Clears, then adds an item per entry and loads it; on an error the items added before stay.
    void LoadItems(const std::vector<kit::FormProperties>& items);
    KIT_CLASS_NAME(TFilerMacro)
};
