#include "macro/TFilerMacroItem.h"

#include "kit/formstream/Error.h"
#include "kit/formstream/PropertyValues.h"
#include "macro/TComponentContainer.h"
#include "macro/TExecuteContainer.h"
#include "macro/TMacroItem.h"
#include "macro/TNotifyContainer.h"


namespace {

const PropertyValues values("TFilerMacroItem");

} // namespace

TFilerMacroItem::TFilerMacroItem(Collection* collection)
    : CollectionItem(collection)
{
}

TFilerMacroItem::~TFilerMacroItem() = default;

CollectionItem* TFilerMacroItem::Create(Collection* collection)
{
    return new TFilerMacroItem(collection);
}

void TFilerMacroItem::setCmd(TMacroCmd cmd)
{
    m_cmd = cmd;
    m_storeControl = cmd == mcMouseToControl || cmd == mcMouseDown || cmd == mcMouseUp || cmd == mcRepaint;
    m_storeMSeconds = cmd == mcSleep;
    m_storeMethod = cmd == mcExecute;
    m_storePoint = cmd == mcMouseToPoint;
    m_storeSelectDocIndex = cmd == mcSelect;
    m_storeNotify = cmd == mcNotify;
}

void TFilerMacroItem::Assign(Persistent* source)
{
    if (auto* item = dynamic_cast<TMacroItem*>(source)) {
        setCmd(item->Cmd());
        Notify = item->notifyName();
        Method = item->methodName();
        Control = item->controlName();
        mSeconds = item->mSeconds();
        Point = item->pointName();
        SelectDocIndex = item->SelectDocIndex();
        return;
    }
    if (auto* other = dynamic_cast<TFilerMacroItem*>(source)) {
        setCmd(other->m_cmd);
        Control = other->Control;
        Method = other->Method;
        Point = other->Point;
        Notify = other->Notify;
        mSeconds = other->mSeconds;
        SelectDocIndex = other->SelectDocIndex;
        return;
    }
    CollectionItem::Assign(source);
}

void TFilerMacroItem::AssignTo(Persistent* destination)
{
    auto* item = dynamic_cast<TMacroItem*>(destination);
    if (!item) {
        CollectionItem::AssignTo(destination);
        return;
    }
    // an empty name needs no container where the item has none yet; what setting the first name
    // checks, that the item finds its form (raising when it does not), is checked all the same
    item->setCmd(m_cmd);
    item->GetForm();
    if (!Notify.isEmpty() || !item->notifyName().isEmpty())
        item->Notify()->SetName(Notify);
    if (!Method.isEmpty() || !item->methodName().isEmpty())
        item->Method()->SetName(Method);
    if (!Control.isEmpty() || !item->controlName().isEmpty())
        item->Control()->SetName(Control);
    item->setMSeconds(mSeconds);
    if (!Point.isEmpty() || !item->pointName().isEmpty())
        item->Point()->SetName(Point);
    item->setSelectDocIndex(SelectDocIndex);
}

FormProperties TFilerMacroItem::storedProperties() const
{
    FormProperties out;
    out.emplace_back("Cmd", FormValue::fromIdentifier(macroCmdName(m_cmd)));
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

FormIntegerType TFilerMacroItem::storedIntegerType(const QByteArray& name)
{
    using Type = FormIntegerType;
    return formIntegerTypeIn({{"mSeconds", Type::Unsigned}, {"SelectDocIndex", Type::Signed}}, name);
}

void TFilerMacroItem::loadProperties(const FormProperties& properties)
{
    for (const auto& [name, value] : properties)
        loadProperty(name, value);
}

void TFilerMacroItem::loadProperty(const QByteArray& name, const FormValue& value)
{
    if (name == "Cmd") {
        TMacroCmd cmd = mcNotify;
        if (value.type != FormValue::Type::Identifier || !macroCmdFromName(value.bytes, cmd))
            throw Error(QStringLiteral("Invalid property value: Cmd of TFilerMacroItem must be one of mcNotify..mcRepaint."));
        setCmd(cmd);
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
        throw Error(QStringLiteral("Property %1 does not exist in TFilerMacroItem.").arg(QString::fromLatin1(name)));
    }
}
