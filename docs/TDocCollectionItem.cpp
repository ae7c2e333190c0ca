/*
 * Carries one document between a live TDoc and its stored properties. Saving runs through Assign
 * and then storedProperties or writeProperties; loading runs through loadProperties or
 * readProperties and then AssignTo. Both ways of saving take their names, order and defaults from
 * one property list, and both ways of loading end in loadProperty, except that a macro's
 * collection is read straight from the reader. Defaults are not written, so loading needs a fresh
 * item: a property missing from the input leaves its field as it was.
 */
#include "docs/TDocCollectionItem.h"

#include "docs/TDoc.h"
#include "kit/formstream/Error.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormWriter.h"
#include "kit/formstream/PropertyValues.h"
#include "macro/TCustomMacro.h"
#include "macro/TFilerMacro.h"
#include "macro/TFilerMacroItem.h"


namespace {


const PropertyValues values("TDocCollectionItem");

void loadMacro(TFilerMacro* macro, const QByteArray& name, const FormValue& value)
{
    macro->loadItems(values.items(name, value));
}

} // namespace

TDocCollectionItem::TDocCollectionItem(Collection* collection)
    : CollectionItem(collection)
    , m_macroBack(std::make_unique<TFilerMacro>())
    , m_macroDemo(std::make_unique<TFilerMacro>())
    , m_macroNext(std::make_unique<TFilerMacro>())
    , m_macroPrev(std::make_unique<TFilerMacro>())
{
}

// Defined here because deleting through unique_ptr needs the full TFilerMacro, which the header
// only declares. The macros go in declaration order; left to the compiler they would go in
// reverse.
TDocCollectionItem::~TDocCollectionItem()
{
    m_macroBack.reset();
    m_macroDemo.reset();
    m_macroNext.reset();
    m_macroPrev.reset();
}

CollectionItem* TDocCollectionItem::Create(Collection* collection)
{
    return new TDocCollectionItem(collection);
}

void TDocCollectionItem::Assign(Persistent* source)
{
    auto* doc = dynamic_cast<TDoc*>(source);
    if (!doc) {
        CollectionItem::Assign(source);
        return;
    }
    Title = doc->Title();
    Tag = doc->Tag();
    Level = doc->Level();
    RTF = doc->Text();
    // The order must match TDoc::MacroRole, as the role is the index: RoleBack is 0, RolePrev is
    // 3.
    TFilerMacro* const own[] = {m_macroBack.get(), m_macroDemo.get(), m_macroNext.get(), m_macroPrev.get()};
    for (int role = 0; role < TDoc::MacroRoleCount; ++role) {
        // a macro the document never made is empty
        if (TCustomMacro* macro = doc->madeMacro(TDoc::MacroRole(role)))
            own[role]->Assign(macro);
        else
            own[role]->Clear();
    }
    Visible = doc->Visible();
    ImageIndex = doc->ImageIndex();
    StateIndex = doc->StateIndex();
}

void TDocCollectionItem::AssignTo(Persistent* destination)
{
    auto* doc = dynamic_cast<TDoc*>(destination);
    if (!doc) {
        CollectionItem::AssignTo(destination);
        return;
    }
    doc->setTitle(Title);
    doc->setTag(Tag);
    doc->setText(RTF);
    doc->assignMacro(TDoc::RoleBack, m_macroBack.get());
    doc->assignMacro(TDoc::RoleDemo, m_macroDemo.get());
    doc->assignMacro(TDoc::RoleNext, m_macroNext.get());
    doc->assignMacro(TDoc::RolePrev, m_macroPrev.get());
    doc->setVisible(Visible);
    doc->setImageIndex(ImageIndex);
    doc->setStateIndex(StateIndex);
}

QString TDocCollectionItem::GetDisplayName() const
{
    return Title.isEmpty() ? CollectionItem::GetDisplayName() : Title;
}

FormProperties TDocCollectionItem::storedProperties() const
{
    return storedProperties(true);
}

void TDocCollectionItem::writeProperties(FormWriter& writer) const
{
    // Passing false avoids building the macros' items twice: here they only hold their place in
    // the order, and writeItems puts the real ones into the writer.
    for (const auto& [name, value] : storedProperties(false)) {
        writer.writeName(name);
        if (const TFilerMacro* macro = macroNamed(name))
            macro->writeItems(writer);
        else
            writer.writeValue(value);
    }
    // Closes the property list; the item's start mark is the caller's to write, as
    // TDocList::WriteList does.
    writer.writeListEnd();
}

// A document titled "Intro" at level 2 with all else default gives Title, Level, MacroBack,
// MacroDemo, MacroNext, MacroPrev. An image or state index of 0 is written, because the default is
// -1. These defaults must stay equal to the initial values in the header, or a value left out
// would come back changed.
FormProperties TDocCollectionItem::storedProperties(bool macroItems) const
{
    const auto macroValue = [macroItems](const TFilerMacro* macro) {
        return FormValue::fromItems(macroItems ? macro->storedItems() : std::vector<FormProperties>());
    };
    FormProperties out;
    if (!Title.isEmpty())
        out.emplace_back("Title", FormValue::fromText(Title));
    if (ImageIndex != -1)
        out.emplace_back("ImageIndex", FormValue::fromInteger(ImageIndex));
    if (Level != 0)
        out.emplace_back("Level", FormValue::fromInteger(Level));
    out.emplace_back("MacroBack", macroValue(m_macroBack.get()));
    out.emplace_back("MacroDemo", macroValue(m_macroDemo.get()));
    out.emplace_back("MacroNext", macroValue(m_macroNext.get()));
    out.emplace_back("MacroPrev", macroValue(m_macroPrev.get()));
    if (!RTF.isEmpty())
        out.emplace_back("RTF", FormValue::fromBytes(RTF));
    if (StateIndex != -1)
        out.emplace_back("StateIndex", FormValue::fromInteger(StateIndex));
    if (Tag != 0)
        out.emplace_back("Tag", FormValue::fromInteger(Tag));
    if (!Visible)
        out.emplace_back("Visible", FormValue::fromBoolean(false));
    return out;
}

// Null means that the name is not a macro's; writing and loading both rely on this to tell macros
// from plain values.
TFilerMacro* TDocCollectionItem::macroNamed(const QByteArray& name) const
{
    if (name == "MacroBack")
        return m_macroBack.get();
    if (name == "MacroDemo")
        return m_macroDemo.get();
    if (name == "MacroNext")
        return m_macroNext.get();
    if (name == "MacroPrev")
        return m_macroPrev.get();
    return nullptr;
}

void TDocCollectionItem::loadProperties(const FormProperties& properties)
{
    for (const auto& [name, value] : properties)
        loadProperty(name, value);
}

// Its own names come first; a name outside the table gives Either and is then looked up among the
// macro items' integers.
FormIntegerType TDocCollectionItem::storedIntegerType(const QByteArray& name)
{
    using Type = FormIntegerType;
    const Type own = formIntegerTypeIn(
        {{"ImageIndex", Type::Signed}, {"Level", Type::Signed}, {"StateIndex", Type::Signed}, {"Tag", Type::Signed}}, name);
    return own != Type::Either ? own : TFilerMacroItem::storedIntegerType(name);
}

void TDocCollectionItem::readProperties(FormReader& reader)
{
    while (!reader.endOfList()) {
        // Taken before the name is read, so that an error points at the start of the property and
        // not into its value.
        const qsizetype at = reader.offset();
        const QByteArray name = reader.readName();
        TFilerMacro* macro = macroNamed(name);
        // A macro name with some other kind of value falls through to loadProperty, which raises
        // the error for the wrong type.
        if (macro && reader.nextKind() == FormKind::Collection) {
            macro->readItems(reader);  // names the offsets inside
            continue;
        }
        reader.naming(at, [&] { loadProperty(name, reader.readValue()); });
    }
    reader.readListEnd();
}

// Names are compared exactly, so "title" counts as unknown. A name that comes twice is not
// refused: for a plain field the later value wins.
void TDocCollectionItem::loadProperty(const QByteArray& name, const FormValue& value)
{
    if (TFilerMacro* macro = macroNamed(name)) {
        loadMacro(macro, name, value);
    } else if (name == "Title") {
        Title = values.text(name, value);
    } else if (name == "ImageIndex") {
        ImageIndex = values.integer(name, value);
    } else if (name == "Level") {
        Level = values.integer(name, value);
    } else if (name == "RTF") {
        RTF = values.bytes(name, value);
    } else if (name == "StateIndex") {
        StateIndex = values.integer(name, value);
    } else if (name == "Tag") {
        Tag = values.integer(name, value);
    } else if (name == "Visible") {
        Visible = values.boolean(name, value);
    } else {
        throw Error(QStringLiteral("Property %1 does not exist in TDocCollectionItem.").arg(QString::fromLatin1(name)));
    }
}
