#include "macro/TFilerMacro.h"

#include "macro/TFilerMacroItem.h"

#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormWriter.h"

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

void TFilerMacro::WriteItems(kit::FormWriter& writer) const
{
    writer.writeCollectionStart();
    for (int i = 0; i < Count(); ++i) {
        writer.writeItemStart();
        writer.writeProperties(Items(i)->StoredProperties());
    }
    writer.writeListEnd();
}

void TFilerMacro::LoadItems(const std::vector<kit::FormProperties>& items)
{
    Clear();
    for (const kit::FormProperties& properties : items)
        Add()->LoadProperties(properties);
}

void TFilerMacro::ReadItems(kit::FormReader& reader)
{
    Clear();
    reader.readCollectionStart();
    while (!reader.endOfList()) {
        reader.readItemStart();
        TFilerMacroItem* item = Add();
        while (!reader.endOfList()) {
            const qsizetype at = reader.offset();
            const QByteArray name = reader.readName();
            const kit::FormValue value = reader.readValue();
            reader.naming(at, [&] { item->LoadProperty(name, value); });
        }
        reader.readListEnd();
    }
    reader.readListEnd();
}
