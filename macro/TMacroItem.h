// One command of a live macro with its arguments in name containers resolved against the form.
#pragma once

#include "macro/TMacroCmd.h"
#include "macro/TOwnedObjectCollectionItem.h"

#include <memory>

class TComponentContainer;
class TExecuteContainer;
class TNotifyContainer;

class TMacroItem : public TOwnedObjectCollectionItem
{
public:
    // Refuses a collection that is not a TOwnedObjectCollection.
    explicit TMacroItem(kit::Collection* collection);
    ~TMacroItem() override;
    static kit::CollectionItem* Create(kit::Collection* collection);

    TMacroCmd Cmd() const { return m_cmd; }
    TComponentContainer* Control() const { return m_control.get(); }
    quint32 mSeconds() const { return m_mSeconds; }
    TExecuteContainer* Method() const { return m_method.get(); }
    TComponentContainer* Point() const { return m_point.get(); }
    qint32 SelectDocIndex() const { return m_selectDocIndex; }
    TNotifyContainer* Notify() const { return m_notify.get(); }

    // Each setter ends with the item-changed notice; mcSelect also resets SelectDocIndex to diNone.
    void SetCmd(TMacroCmd cmd);
    // The container setters copy the given container's name onto the item's own container.
    void SetControl(TComponentContainer* value);
    void SetMSeconds(quint32 value);
    void SetMethod(TExecuteContainer* value);
    void SetPoint(TComponentContainer* value);
    void SetSelectDocIndex(qint32 value);
    void SetNotify(TNotifyContainer* value);

    QString GetDisplayName() const override;
    bool UsesControl() const;
    bool UsesMSeconds() const { return m_cmd == mcSleep; }
    bool UsesPoint() const { return m_cmd == mcMouseToPoint; }
    bool UsesSelectDocIndex() const { return m_cmd == mcSelect; }
    KIT_CLASS_NAME(TMacroItem)

protected:
    void AssignTo(kit::Persistent* destination) override;

private:
    friend class TFilerMacroItem;  // sets a stored select code without the reset

    TMacroCmd m_cmd = mcNotify;
    quint32 m_mSeconds = 0;
    qint32 m_selectDocIndex = diNone;
    // created in this order and destroyed in the reverse one
    std::unique_ptr<TExecuteContainer> m_method;
    std::unique_ptr<TNotifyContainer> m_notify;
    std::unique_ptr<TComponentContainer> m_point;
    std::unique_ptr<TComponentContainer> m_control;
};
