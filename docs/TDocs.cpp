#include "docs/TDocs.h"

#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "kit/Form.h"
#include "kit/Ownership.h"

TDocs::TDocs(QObject* owner)
    : kit::Component(owner)
    , m_docList(std::make_unique<TDocList>(this))
{
}

TDocs::~TDocs()
{
    m_docList.reset();
}

int TDocs::Count() const
{
    return m_docList ? m_docList->Count() : 0;
}

int TDocs::SelIndex() const
{
    TDoc* current = m_docList ? m_docList->Current() : nullptr;
    return current ? current->Index() : -1;
}

void TDocs::SetSelIndex(int index)
{
    if (!m_docList || index == SelIndex())
        return;
    if (TDoc* doc = m_docList->Items(index))
        doc->SetSelected(true);
    else if (TDoc* current = m_docList->Current())
        current->SetSelected(false);
}

void TDocs::SetRichEdit(QWidget* control)
{
    if (control == m_richEdit)
        return;
    m_richEdit = control;
}

void TDocs::SetDocDisplay(QWidget* control)
{
    if (control == m_docDisplay)
        return;
    m_docDisplay = control;
}

void TDocs::DocInserted(TDoc*, TDoc*)
{
}

void TDocs::DocChanged(TDoc*)
{
}

void TDocs::DocDeleted(TDoc*)
{
}

void TDocs::DocSelected(TDoc*)
{
}

Form* TDocs::GetForm() const
{
    return qobject_cast<Form*>(kit::ownerOf(this));
}

kit::Persistent* TDocs::GetObject() const
{
    return const_cast<TDocs*>(this);
}

kit::Persistent* TDocs::GetOwner() const
{
    return kit::Component::GetOwner();
}

IOwnerObject* TDocs::GetOwnerObject() const
{
    return dynamic_cast<IOwnerObject*>(kit::ownerOf(this));
}
