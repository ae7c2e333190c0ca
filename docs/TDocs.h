// The document set: a non-visual component on a form that owns a document list, shows the current
// document in a rich edit, lists the documents in an optional tree display, plays a document's
// navigation macros and tells its user of changes through published methods of the form.
#pragma once

#include "kit/objects/Component.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormValue.h"
#include "macro/IOwnerObject.h"

#include <QMetaMethod>
#include <QString>

#include <memory>

class IPlaybackDevice;
class RichEdit;
class TDoc;
class TDocList;
class TreeDisplay;
class QTreeWidgetItem;
class FormReader;
class FormWriter;

class TDocs : public Component, public IOwnerObject
{
    Q_OBJECT
public:
    explicit TDocs(QObject* owner = nullptr);
    // Frees the list, which sends a deletion notice (and OnDeletion) per document.
    ~TDocs() override;

    TDocList* DocList() const { return m_docList.get(); }
    // Copies the given list into the own one; none empties it.
    void setDocList(TDocList* list);
    int Count() const;
    // Index of the current document, -1 when there is none.
    int SelIndex() const;
    // Selects the document at index; another index deselects the current one. The same index does nothing.
    void setSelIndex(int index);

    // The rich edit that shows the current document; a new one is emptied and given the current
    // document. None once it is destroyed.
    RichEdit* richEdit() const { return m_richEdit; }
    void setRichEdit(RichEdit* control);
    // The tree display that lists the documents; a new one is rebuilt. None once it is destroyed.
    TreeDisplay* DocDisplay() const { return m_docDisplay; }
    void setDocDisplay(TreeDisplay* display);
    // List every document, not only the visible ones (takes effect when the tree is rebuilt).
    bool ForceVisible() const { return m_forceVisible; }
    void setForceVisible(bool value) { m_forceVisible = value; }
    // Back goes to the parent document instead of the history.
    bool UpWhenBack() const { return m_upWhenBack; }
    void setUpWhenBack(bool value) { m_upWhenBack = value; }

    // The events: published methods of the form, named. OnChange, OnGetData, OnDeletion and
    // OnSelection take (QObject* Sender, TDoc* Doc); OnUpdate takes (QObject* Sender) and is never raised.
    enum Event { OnChange, OnGetData, OnDeletion, OnSelection, OnUpdate, EventCount };
    // Resolved against the form at once, or after the form is read while it is loading; a name
    // the form does not publish with the event's parameters is kept for writing and never called.
    void setEvent(Event event, const QString& methodName);
    QString eventName(Event event) const;
    bool isEventResolved(Event event) const { return m_events[event].method.isValid(); }

    // Navigation: play the current document's macro when it has items (its EInvalidArgument passes
    // on), otherwise make the default move of the list.
    virtual void Back();
    virtual void Demo();
    virtual void Next();
    virtual void Prev();
    // Where macros glide and click; the real cursor when none is given.
    void setPlaybackDevice(IPlaybackDevice* device) { m_device = device; }

    // Stored values in stored order: DocDisplay, ForceVisible, RichEdit, UpWhenBack, the events,
    // the form position as "Left" and "Top", "List", and "Selected" unless no document is current.
    FormProperties storedProperties() const;
    // The same written into the writer (the list item by item), then the end mark.
    void writeStoredValues(FormWriter& writer) const;
    // Reads this component's stored values from the reader, up to and including their end mark.
    // Events are looked up on the form as they are read (so the list read after them raises
    // them); references to controls are kept as names until resolveReferences. "List" without a
    // list raises EDocList "No doclist."; an unknown name or a wrong kind raises Error
    // naming where the value is (its offset, or for a converted text its line).
    void readStoredValues(FormReader& reader);
    // The same from values in memory (they are written out and read back).
    void loadStoredProperties(const FormProperties& properties);
    // Types of the integers a document set stores: Left, Top and Selected signed, and those of
    // its documents (for the readers of a stream or text that holds one).
    static FormIntegerType storedIntegerType(const QByteArray& name);
    // After the whole form is read: the names read are looked up on the form and assigned as if
    // set then (the rich edit then shows the current document); a name that does not resolve is
    // kept for writing.
    void resolveReferences();
    QString richEditName() const;
    QString docDisplayName() const;

    // Notices from the list, in the order the list sends them.
    virtual void DocInserted(TDoc* parent, TDoc* doc);
    virtual void DocChanged(TDoc* doc);
    virtual void DocDeleted(TDoc* doc);
    virtual void DocSelected(TDoc* doc);

    // The owner if it is a form, else none.
    virtual Form* GetForm() const override;
    Persistent* GetObject() const override;
    Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    QString className() const override { return Component::className(); }
    QString namePath() const override { return Component::namePath(); }

protected:
    void Notification(QObject* removed) override;

private:
    struct EventRef {
        QString name;
        QMetaMethod method;
    };
    void raise(Event event, TDoc* doc);
    void resolveEvent(Event event);
    void loadInto(TDoc* doc);
    // Lists the documents in the tree display, which is empty.
    void addNodes();
    // Deletes a node and its subtree; the documents they showed lose their nodes.
    void deleteNode(QTreeWidgetItem* node);
    void readProperty(const QByteArray& name, FormReader& reader);
    // The stored values before "List".
    FormProperties storedHead() const;

    std::unique_ptr<TDocList> m_docList;
    RichEdit* m_richEdit = nullptr;        // not owned; cleared by the removal notice
    TreeDisplay* m_docDisplay = nullptr;   // not owned; cleared by the removal notice
    QString m_richEditName;    // as read, until resolved
    QString m_docDisplayName;
    bool m_forceVisible = false;
    bool m_upWhenBack = false;
    EventRef m_events[EventCount];
    IPlaybackDevice* m_device = nullptr;
};
