#include "macro/TMacroItem.h"

#include "macro/TComponentContainer.h"
#include "macro/TDesignPoint.h"
#include "macro/TExecuteContainer.h"
#include "macro/TNotifyContainer.h"

#include <QWidget>

TMacroItem::TMacroItem(kit::Collection* collection)
    : TOwnedObjectCollectionItem(collection)
{
    SetSelectDocIndex(diNone);
    m_method = std::make_unique<TExecuteContainer>(this);
    m_notify = std::make_unique<TNotifyContainer>(this);
    m_point = std::make_unique<TComponentContainer>(this);
    m_point->SetComponentClass(&TDesignPoint::staticMetaObject);
    m_control = std::make_unique<TComponentContainer>(this);
    m_control->SetComponentClass(&QWidget::staticMetaObject);
}

TMacroItem::~TMacroItem() = default;

kit::CollectionItem* TMacroItem::Create(kit::Collection* collection)
{
    return new TMacroItem(collection);
}

void TMacroItem::SetCmd(TMacroCmd cmd)
{
    m_cmd = cmd;
    if (cmd == mcSelect)
        SetSelectDocIndex(diNone);
    Changed(false);
}

void TMacroItem::SetControl(TComponentContainer* value)
{
    m_control->Assign(value);
    Changed(false);
}

void TMacroItem::SetMSeconds(quint32 value)
{
    m_mSeconds = value;
    Changed(false);
}

void TMacroItem::SetMethod(TExecuteContainer* value)
{
    m_method->Assign(value);
    Changed(false);
}

void TMacroItem::SetPoint(TComponentContainer* value)
{
    m_point->Assign(value);
    Changed(false);
}

void TMacroItem::SetSelectDocIndex(qint32 value)
{
    m_selectDocIndex = value;
    Changed(false);
}

void TMacroItem::SetNotify(TNotifyContainer* value)
{
    m_notify->Assign(value);
    Changed(false);
}

QString TMacroItem::GetDisplayName() const
{
    auto call = [](const char* what, const QString& argument) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(what), argument);
    };
    switch (m_cmd) {
    case mcNotify:
        return call("Notify", m_notify->Name());
    case mcExecute:
        return call("Execute", m_method->Name());
    case mcSelect: {
        const QByteArray code = SelectCodeName(m_selectDocIndex);
        return call("Select", code.isEmpty() ? QString::number(m_selectDocIndex) : QString::fromLatin1(code));
    }
    case mcMouseToControl:
        return call("MouseToControl", m_control->Name());
    case mcMouseToPoint: {
        auto* point = qobject_cast<TDesignPoint*>(m_point->Component());
        return call("MouseToPoint", point ? DesignPointText(point) : QStringLiteral(","));
    }
    case mcMouseDown:
        return call("MouseDown", m_control->Name());
    case mcMouseUp:
        return call("MouseUp", m_control->Name());
    case mcSleep:
        return call("Sleep", QString::number(m_mSeconds));
    case mcRepaint:
        return call("Repaint", m_control->Name());
    }
    return TOwnedObjectCollectionItem::GetDisplayName();
}

bool TMacroItem::UsesControl() const
{
    return m_cmd == mcMouseToControl || m_cmd == mcMouseDown || m_cmd == mcMouseUp || m_cmd == mcRepaint;
}

void TMacroItem::AssignTo(kit::Persistent* destination)
{
    auto* item = dynamic_cast<TMacroItem*>(destination);
    if (!item) {
        TOwnedObjectCollectionItem::AssignTo(destination);
        return;
    }
    item->SetCmd(m_cmd);
    item->SetControl(m_control.get());
    item->SetMethod(m_method.get());
    item->SetMSeconds(m_mSeconds);
    item->SetNotify(m_notify.get());
    item->SetPoint(m_point.get());
    item->m_selectDocIndex = m_selectDocIndex;
}
