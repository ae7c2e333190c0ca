// One command of a macro in its stored form: every argument as plain text or number.
#pragma once

#include "kit/objects/CollectionItem.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormValue.h"
#include "macro/TMacroCmd.h"

class TFilerMacroItem : public CollectionItem
{
public:
    explicit TFilerMacroItem(Collection* collection);
    ~TFilerMacroItem() override;
    static CollectionItem* Create(Collection* collection);

    TMacroCmd Cmd() const { return m_cmd; }
    // Stores the command and sets the store flags anew: only its own argument is stored.
    void setCmd(TMacroCmd cmd);

    QString Control;
    QString Method;
    QString Point;
    QString Notify;
    quint32 mSeconds = 0;
    qint32 SelectDocIndex = 0;

    bool StoreControl() const { return m_storeControl; }
    bool StoreMSeconds() const { return m_storeMSeconds; }
    bool StoreMethod() const { return m_storeMethod; }
    bool StorePoint() const { return m_storePoint; }
    bool StoreSelectDocIndex() const { return m_storeSelectDocIndex; }
    bool StoreNotify() const { return m_storeNotify; }

    // From a TMacroItem (the containers' names) or another TFilerMacroItem.
    void Assign(Persistent* source) override;

    // The stored properties in stored order: Cmd always, then the command's own argument
    // (texts only when not empty, numbers also when 0).
    FormProperties storedProperties() const;
    // Takes stored properties back in their order; an unknown name, a value of the wrong type
    // or an unknown command raises Error naming it, and leaves what was set before it.
    void loadProperties(const FormProperties& properties);
    void loadProperty(const QByteArray& name, const FormValue& value);
    // Types of the integers stored: mSeconds unsigned, SelectDocIndex signed (for the readers of
    // a stream or text that holds macro items).
    static FormIntegerType storedIntegerType(const QByteArray& name);
    KIT_CLASS_NAME(TFilerMacroItem)

protected:
    // Onto a TMacroItem: its setters and containers, the stored select code kept as it is.
    void AssignTo(Persistent* destination) override;

private:
    TMacroCmd m_cmd = mcNotify;
    bool m_storeControl = false;
    bool m_storeMSeconds = false;
    bool m_storeMethod = false;
    bool m_storePoint = false;
    bool m_storeSelectDocIndex = false;
    bool m_storeNotify = false;
};
