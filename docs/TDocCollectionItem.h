// One document in its stored form: title, indexes, level, four stored macros, RTF, tag and
// visibility, with the defaults that are not written.
#pragma once

#include "kit/objects/CollectionItem.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormValue.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TFilerMacro;
class FormReader;
class FormWriter;

class TDocCollectionItem : public CollectionItem
{
public:
    explicit TDocCollectionItem(Collection* collection);
    ~TDocCollectionItem() override;
    static CollectionItem* Create(Collection* collection);

    QString Title;
    qint32 ImageIndex = -1;
    qint32 Level = 0;
    QByteArray RTF;
    qint32 StateIndex = -1;
    qint32 Tag = 0;
    bool Visible = true;
    TFilerMacro* MacroBack() const { return m_macroBack.get(); }
    TFilerMacro* MacroDemo() const { return m_macroDemo.get(); }
    TFilerMacro* MacroNext() const { return m_macroNext.get(); }
    TFilerMacro* MacroPrev() const { return m_macroPrev.get(); }

    // From a TDoc: title, tag, level, text, the four macros, visibility, image and state index.
    void Assign(Persistent* source) override;
    // The title, or the class name when it is empty.
    QString GetDisplayName() const override;
    QString namePath() const override { return className(); }
    Persistent* GetOwner() const override { return nullptr; }

    // The stored properties in stored order; defaults and empty texts are left out, the macros
    // always written.
    FormProperties storedProperties() const;
    // The same written into the writer, each macro item by item, then the end mark.
    void writeProperties(FormWriter& writer) const;
    // Takes stored properties back in their order; an unknown name or a value of the wrong type
    // raises Error naming it, and leaves what was set before it.
    void loadProperties(const FormProperties& properties);
    void loadProperty(const QByteArray& name, const FormValue& value);
    // The same from the reader, up to and including the item's end mark; an error names the
    // offset of the property it is about (a macro's, of the property inside it).
    void readProperties(FormReader& reader);
    // Types of the integers stored: ImageIndex, Level, StateIndex and Tag signed, and those of
    // the macros' items.
    static FormIntegerType storedIntegerType(const QByteArray& name);
    KIT_CLASS_NAME(TDocCollectionItem)

protected:
    // Onto a TDoc through its setters (not its level, which Add gave it).
    void AssignTo(Persistent* destination) override;

private:
    TFilerMacro* macroNamed(const QByteArray& name) const;
    // With macroItems false each macro stands as an empty collection.
    FormProperties storedProperties(bool macroItems) const;
    std::unique_ptr<TFilerMacro> m_macroBack;
    std::unique_ptr<TFilerMacro> m_macroDemo;
    std::unique_ptr<TFilerMacro> m_macroNext;
    std::unique_ptr<TFilerMacro> m_macroPrev;
};
