// The document set: a non-visual component on a form that owns a document list and is told of
// its changes. This is its core: the list, the form, the selection and the stored values.
#pragma once

#include "kit/Component.h"
#include "kit/FormValue.h"
#include "macro/IOwnerObject.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class TDoc;
class TDocList;

class TDocs : public kit::Component, public IOwnerObject
{
    Q_OBJECT
public:
    explicit TDocs(QObject* owner = nullptr);
    // Frees the list, which sends a deletion notice per document.
    ~TDocs() override;

    TDocList* DocList() const { return m_docList.get(); }
    int Count() const;
    // Index of the current document, -1 when there is none.
    int SelIndex() const;
    // Selects the document at index; another index deselects the current one.
    void SetSelIndex(int index);

    // The controls the set shows its documents in (stored by name); none once they are destroyed.
    QWidget* RichEdit() const { return m_richEdit; }
    void SetRichEdit(QWidget* control);
    QWidget* DocDisplay() const { return m_docDisplay; }
    void SetDocDisplay(QWidget* control);

    // Stored values in stored order: the control references by name, the design position as
    // "Left" and "Top" (each when not 0), "List", and "Selected" unless no document is current.
    kit::FormProperties StoredProperties() const;
    // Takes stored values back in their order. References are kept as names until
    // ResolveReferences (after the whole form is read); "List" without a list raises EDocList
    // "No doclist."; an unknown name or a wrong type raises kit::Error.
    void LoadStoredProperties(const kit::FormProperties& properties);
    // Resolves the control names read by LoadStoredProperties against the owning form; a name
    // that does not resolve keeps its name for writing.
    void ResolveReferences();
    QString RichEditName() const;
    QString DocDisplayName() const;

    // Notices from the list, in the order the list sends them.
    virtual void DocInserted(TDoc* parent, TDoc* doc);
    virtual void DocChanged(TDoc* doc);
    virtual void DocDeleted(TDoc* doc);
    virtual void DocSelected(TDoc* doc);

    // The owner if it is a form, else none.
    Form* GetForm() const override;
    kit::Persistent* GetObject() const override;
    kit::Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    QString ClassName() const override { return kit::Component::ClassName(); }
    QString GetNamePath() const override { return kit::Component::GetNamePath(); }

private:
    std::unique_ptr<TDocList> m_docList;
    QPointer<QWidget> m_richEdit;
    QPointer<QWidget> m_docDisplay;
    QString m_richEditName;    // as read, until resolved
    QString m_docDisplayName;
};
