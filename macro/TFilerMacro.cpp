#include "macro/TFilerMacro.h"

#include "macro/TFilerMacroItem.h"

TFilerMacro::TFilerMacro()
    : kit::Collection(&TFilerMacroItem::Create)
{
}

TFilerMacro::~TFilerMacro() = default;

TFilerMacroItem* TFilerMacro::Items(int index) const
{
    return static_cast<TFilerMacroItem*>(kit::Collection::Items(index));
}

TFilerMacroItem* TFilerMacro::Add()
{
    return static_cast<TFilerMacroItem*>(kit::Collection::Add());
}

std::vector<kit::FormProperties> TFilerMacro::StoredItems() const
{
    std::vector<kit::FormProperties> out;
    out.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        out.push_back(Items(i)->StoredProperties());
    return out;
}

void TFilerMacro::LoadItems(const std::vector<kit::FormProperties>& items)
{
    Clear();
    for (const kit::FormProperties& properties : items)
        Add()->LoadProperties(properties);
}
