// One command of a live macro with its arguments in name containers resolved against the form.
#pragma once

#include "macro/TMacroCmd.h"
#include "macro/TOwnedObjectCollectionItem.h"

#include <QString>

#include <memory>

class IMacroDocument;
class IPlaybackDevice;
class TComponentContainer;
class TDesignPoint;
class TExecuteContainer;
class TNotifyContainer;

class TMacroItem : public TOwnedObjectCollectionItem
{
public:
    // Refuses a collection that is not a TOwnedObjectCollection.
    explicit TMacroItem(Collection* collection);
    ~TMacroItem() override;
    static CollectionItem* Create(Collection* collection);

    TMacroCmd Cmd() const { return m_cmd; }
    // The containers are made when first asked for: the many items that never name anything
    // cost nothing for them.
    TComponentContainer* Control() const;
    quint32 mSeconds() const { return m_mSeconds; }
    TExecuteContainer* Method() const;
    TComponentContainer* Point() const;
    qint32 SelectDocIndex() const { return m_selectDocIndex; }
    TNotifyContainer* Notify() const;
    // The names the containers hold, without making one.
    QString controlName() const;
    QString methodName() const;
    QString pointName() const;
    QString notifyName() const;

    // Each setter ends with the item-changed notice; mcSelect also resets SelectDocIndex to diNone.
    void setCmd(TMacroCmd cmd);
    // The container setters copy the given container's name onto the item's own container.
    void setControl(TComponentContainer* value);
    void setMSeconds(quint32 value);
    void setMethod(TExecuteContainer* value);
    void setPoint(TComponentContainer* value);
    void setSelectDocIndex(qint32 value);
    void setNotify(TNotifyContainer* value);

    QString GetDisplayName() const override;
    bool UsesControl() const;
    bool UsesMSeconds() const { return m_cmd == mcSleep; }
    bool UsesPoint() const { return m_cmd == mcMouseToPoint; }
    bool UsesSelectDocIndex() const { return m_cmd == mcSelect; }

    // Playback.
    // The document whose macro holds this item: the macro's owner; none without macro or owner.
    // A macro or owner of another class is an invalid cast.
    IMacroDocument* GetDoc() const;
    // The highest select index: 2147483647 without document, -1 for one in no list.
    qint32 MaxSelectIndex() const;
    // Re-resolves the argument, then runs the item if it can; false when it cannot.
    bool CheckAndExecute(IPlaybackDevice& device);
    // Runs the command (arguments as last resolved).
    void Execute(IPlaybackDevice& device);
    // Glides to the point, read in client coordinates of this item's form.
    void MoveCursorToDesignPoint(IPlaybackDevice& device, TDesignPoint* point);
    KIT_CLASS_NAME(TMacroItem)

protected:
    void AssignTo(Persistent* destination) override;

private:
    friend class TFilerMacroItem;  // sets a stored select code without the reset

    TMacroCmd m_cmd = mcNotify;
    quint32 m_mSeconds = 0;
    qint32 m_selectDocIndex = diNone;
    // destroyed in the reverse order of this
    mutable std::unique_ptr<TExecuteContainer> m_method;
    mutable std::unique_ptr<TNotifyContainer> m_notify;
    mutable std::unique_ptr<TComponentContainer> m_point;
    mutable std::unique_ptr<TComponentContainer> m_control;
};
