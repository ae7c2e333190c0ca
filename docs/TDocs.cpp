#include "docs/TDocs.h"

#include "docs/TDoc.h"
#include "docs/EDocList.h"
#include "docs/TDocList.h"
#include "kit/Error.h"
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
    m_richEditName.clear();
}

void TDocs::SetDocDisplay(QWidget* control)
{
    if (control == m_docDisplay)
        return;
    m_docDisplay = control;
    m_docDisplayName.clear();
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

QString TDocs::RichEditName() const
{
    return m_richEdit ? m_richEdit->objectName() : m_richEditName;
}

QString TDocs::DocDisplayName() const
{
    return m_docDisplay ? m_docDisplay->objectName() : m_docDisplayName;
}

kit::FormProperties TDocs::StoredProperties() const
{
    using kit::FormValue;
    kit::FormProperties out;
    if (!DocDisplayName().isEmpty())
        out.emplace_back("DocDisplay", FormValue::fromIdentifier(DocDisplayName().toLatin1()));
    if (!RichEditName().isEmpty())
        out.emplace_back("RichEdit", FormValue::fromIdentifier(RichEditName().toLatin1()));
    // the two halves of the design position word as signed 16-bit numbers, each when not 0
    const auto word = static_cast<quint32>(DesignInfo());
    if (const auto left = static_cast<qint16>(word & 0xFFFFu))
        out.emplace_back("Left", FormValue::fromInteger(left));
    if (const auto top = static_cast<qint16>(word >> 16))
        out.emplace_back("Top", FormValue::fromInteger(top));
    out.emplace_back("List", m_docList ? m_docList->WriteList() : FormValue::fromItems({}));
    if (SelIndex() != -1)
        out.emplace_back("Selected", FormValue::fromInteger(SelIndex()));
    return out;
}

namespace {

qint32 integerOf(const QByteArray& name, const kit::FormValue& value)
{
    if (value.type != kit::FormValue::Type::Integer)
        throw kit::Error(QStringLiteral("Property %1 of TDocs expects an integer.").arg(QString::fromLatin1(name)));
    return value.integer;
}

QString referenceOf(const QByteArray& name, const kit::FormValue& value)
{
    if (value.type != kit::FormValue::Type::Identifier)
        throw kit::Error(QStringLiteral("Property %1 of TDocs expects a component name.").arg(QString::fromLatin1(name)));
    return QString::fromLatin1(value.bytes);
}

} // namespace

void TDocs::LoadStoredProperties(const kit::FormProperties& properties)
{
    for (const auto& [name, value] : properties) {
        if (name == "DocDisplay") {
            m_docDisplay = nullptr;
            m_docDisplayName = referenceOf(name, value);
        } else if (name == "RichEdit") {
            m_richEdit = nullptr;
            m_richEditName = referenceOf(name, value);
        } else if (name == "Left") {
            const quint32 word = (static_cast<quint32>(DesignInfo()) & 0xFFFF0000u) | (static_cast<quint32>(integerOf(name, value)) & 0xFFFFu);
            SetDesignInfo(static_cast<qint32>(word));
        } else if (name == "Top") {
            const quint32 word = (static_cast<quint32>(DesignInfo()) & 0xFFFFu) | (static_cast<quint32>(integerOf(name, value)) << 16);
            SetDesignInfo(static_cast<qint32>(word));
        } else if (name == "List") {
            if (!m_docList)
                throw EDocList(QStringLiteral("No doclist."));
            m_docList->ReadList(value);
        } else if (name == "Selected") {
            SetSelIndex(integerOf(name, value));
        } else {
            throw kit::Error(QStringLiteral("Property %1 does not exist in TDocs.").arg(QString::fromLatin1(name)));
        }
    }
}

void TDocs::ResolveReferences()
{
    Form* form = GetForm();
    auto resolve = [form](QString& name, QPointer<QWidget>& target) {
        if (name.isEmpty() || !form)
            return;
        if (auto* w = qobject_cast<QWidget*>(kit::findComponent(form, name))) {
            target = w;
            name.clear();
        }
    };
    resolve(m_richEditName, m_richEdit);
    resolve(m_docDisplayName, m_docDisplay);
}
