// A macro in its stored form: TFilerMacroItem items, no owner.
#pragma once

#include "kit/objects/Collection.h"
#include "kit/formstream/FormValue.h"

class TFilerMacroItem;
class FormReader;
class FormWriter;

class TFilerMacro : public Collection
{
public:
    TFilerMacro();
    ~TFilerMacro() override;

    TFilerMacroItem* Items(int index) const;
    TFilerMacroItem* Add();

    // Every item's stored properties, in order; an empty macro is an empty list.
    std::vector<FormProperties> storedItems() const;
    // The same written into the writer as a collection, one item at a time.
    void writeItems(FormWriter& writer) const;
    // Clears, then adds an item per entry and loads it; on an error the items added before stay.
    void loadItems(const std::vector<FormProperties>& items);
    // The same from the collection that is next in the reader, item by item; an item's error
    // names the offset of its property.
    void readItems(FormReader& reader);
    KIT_CLASS_NAME(TFilerMacro)
};
