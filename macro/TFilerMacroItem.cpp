#include "macro/TFilerMacroItem.h"

#include "kit/formstream/Error.h"
#include "kit/formstream/PropertyValues.h"
#include "macro/TComponentContainer.h"
#include "macro/TExecuteContainer.h"
#include "macro/TMacroItem.h"
#include "macro/TNotifyContainer.h"


namespace {

const kit::PropertyValues values("TFilerMacroItem");

} // namespace

TFilerMacroItem::TFilerMacroItem(kit::Collection* collection)
    : kit::CollectionItem(collection)
{
}

TFilerMacroItem::~TFilerMacroItem() = default;

kit::CollectionItem* TFilerMacroItem::Create(kit::Collection* collection)
{
    return new TFilerMacroItem(collection);
}

void TFilerMacroItem::SetCmd(TMacroCmd cmd)
{
    m_cmd = cmd;
    m_storeControl = cmd == mcMouseToControl || cmd == mcMouseDown || cmd == mcMouseUp || cmd == mcRepaint;
    m_storeMSeconds = cmd == mcSleep;
    m_storeMethod = cmd == mcExecute;
    m_storePoint = cmd == mcMouseToPoint;
    m_storeSelectDocIndex = cmd == mcSelect;
    m_storeNotify = cmd == mcNotify;
}

void TFilerMacroItem::Assign(kit::Persistent* source)
{
    if (auto* item = dynamic_cast<TMacroItem*>(source)) {
        SetCmd(item->Cmd());
        Notify = item->NotifyName();
        Method = item->MethodName();
        Control = item->ControlName();
        mSeconds = item->mSeconds();
        Point = item->PointName();
        SelectDocIndex = item->SelectDocIndex();
        return;
    }
    if (auto* other = dynamic_cast<TFilerMacroItem*>(source)) {
        SetCmd(other->m_cmd);
        Control = other->Control;
        Method = other->Method;
        Point = other->Point;
        Notify = other->Notify;
        mSeconds = other->mSeconds;
        SelectDocIndex = other->SelectDocIndex;
        return;
    }
    kit::CollectionItem::Assign(source);
}

void TFilerMacroItem::AssignTo(kit::Persistent* destination)
{
    auto* item = dynamic_cast<TMacroItem*>(destination);
    if (!item) {
        kit::CollectionItem::AssignTo(destination);
        return;
    }
    // an empty name needs no container where the item has none yet; what setting the first name
    // checks, that the item finds its form (raising when it does not), is checked all the same
    item->SetCmd(m_cmd);
    item->GetForm();
    if (!Notify.isEmpty() || !item->NotifyName().isEmpty())
        item->Notify()->SetName(Notify);
    if (!Method.isEmpty() || !item->MethodName().isEmpty())
        item->Method()->SetName(Method);
    if (!Control.isEmpty() || !item->ControlName().isEmpty())
        item->Control()->SetName(Control);
    item->SetMSeconds(mSeconds);
    if (!Point.isEmpty() || !item->PointName().isEmpty())
        item->Point()->SetName(Point);
    item->SetSelectDocIndex(SelectDocIndex);
}

kit::FormProperties TFilerMacroItem::StoredProperties() const
{
    using kit::FormValue;
    kit::FormProperties out;
    out.emplace_back("Cmd", FormValue::fromIdentifier(MacroCmdName(m_cmd)));
    if (m_storeControl && !Control.isEmpty())
        out.emplace_back("Control", FormValue::fromText(Control));
    if (m_storeMSeconds)
        out.emplace_back("mSeconds", FormValue::fromUnsigned(mSeconds));
    if (m_storeMethod && !Method.isEmpty())
        out.emplace_back("Method", FormValue::fromText(Method));
    if (m_storePoint && !Point.isEmpty())
        out.emplace_back("Point", FormValue::fromText(Point));
    if (m_storeSelectDocIndex)
        out.emplace_back("SelectDocIndex", FormValue::fromInteger(SelectDocIndex));
    if (m_storeNotify && !Notify.isEmpty())
        out.emplace_back("Notify", FormValue::fromText(Notify));
    return out;
}

kit::FormIntegerType TFilerMacroItem::storedIntegerType(const QByteArray& name)
{
    using Type = kit::FormIntegerType;
    return kit::formIntegerTypeIn({{"mSeconds", Type::Unsigned}, {"SelectDocIndex", Type::Signed}}, name);
}

void TFilerMacroItem::LoadProperties(const kit::FormProperties& properties)
{
    for (const auto& [name, value] : properties)
        LoadProperty(name, value);
}

void TFilerMacroItem::LoadProperty(const QByteArray& name, const kit::FormValue& value)
{
    if (name == "Cmd") {
        TMacroCmd cmd = mcNotify;
        if (value.type != kit::FormValue::Type::Identifier || !MacroCmdFromName(value.bytes, cmd))
            throw kit::Error(QStringLiteral("Invalid property value: Cmd of TFilerMacroItem must be one of mcNotify..mcRepaint."));
        SetCmd(cmd);
    } else if (name == "Control") {
        Control = values.text(name, value);
    } else if (name == "mSeconds") {
        mSeconds = static_cast<quint32>(values.integer(name, value));
    } else if (name == "Method") {
        Method = values.text(name, value);
    } else if (name == "Point") {
        Point = values.text(name, value);
    } else if (name == "SelectDocIndex") {
        SelectDocIndex = values.integer(name, value);
    } else if (name == "Notify") {
        Notify = values.text(name, value);
    } else {
        throw kit::Error(QStringLiteral("Property %1 does not exist in TFilerMacroItem.").arg(QString::fromLatin1(name)));
    }
}
