/*
 * Converts a macro between its items and their stored properties, either as lists in memory or
 * through a form writer and reader. Both loading paths clear the macro first and add each item
 * before filling it.
 */
#include "macro/TFilerMacro.h"

#include "macro/TFilerMacroItem.h"

#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormWriter.h"

TFilerMacro::TFilerMacro()
    : Collection(&TFilerMacroItem::Create)
{
}

TFilerMacro::~TFilerMacro() = default;

TFilerMacroItem* TFilerMacro::Items(int index) const
{
    // The unchecked cast relies on the constructor passing TFilerMacroItem::Create as the item
    // factory.
    return static_cast<TFilerMacroItem*>(Collection::Items(index));
}

TFilerMacroItem* TFilerMacro::Add()
{
    return static_cast<TFilerMacroItem*>(Collection::Add());
}

std::vector<FormProperties> TFilerMacro::storedItems() const
{
    std::vector<FormProperties> out;
    out.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        out.push_back(Items(i)->storedProperties());
    return out;
}

void TFilerMacro::writeItems(FormWriter& writer) const
{
    writer.writeCollectionStart();
    for (int i = 0; i < Count(); ++i) {
        writer.writeItemStart();
        writer.writeProperties(Items(i)->storedProperties());
    }
    writer.writeListEnd();
}

void TFilerMacro::loadItems(const std::vector<FormProperties>& items)
{
    Clear();
    for (const FormProperties& properties : items)
        Add()->loadProperties(properties);
}

void TFilerMacro::readItems(FormReader& reader)
{
    Clear();
    reader.readCollectionStart();
    while (!reader.endOfList()) {
        reader.readItemStart();
        TFilerMacroItem* item = Add();
        while (!reader.endOfList()) {
            // Noted before name and value are consumed, so an error from loadProperty is placed at
            // the start of the property.
            const qsizetype at = reader.offset();
            const QByteArray name = reader.readName();
            const FormValue value = reader.readValue();
            reader.naming(at, [&] { item->loadProperty(name, value); });
        }
        // Closes the property list of one item; the call after the outer loop closes the
        // collection.
        reader.readListEnd();
    }
    reader.readListEnd();
}
