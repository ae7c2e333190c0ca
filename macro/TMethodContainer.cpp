#include "macro/TMethodContainer.h"

#include "kit/objects/Form.h"

TMethodContainer::TMethodContainer(Persistent* owner, PublishedMethods::MethodParameters methodType)
    : TPropContainer(owner)
    , m_methodType(std::move(methodType))
{
}

TMethodContainer::~TMethodContainer() = default;

void TMethodContainer::SetName(const QString& name)
{
    storeValue(ContainerValue::ofMethod(MethodAddressOf(name)));
    storeName(name);
}

void TMethodContainer::SetValue(const ContainerValue& value)
{
    // The method goes through its published name and is looked up again; without a form the name
    // is empty and nothing resolves.
    SetName(MethodNameOf(value.method));
}

QMetaMethod TMethodContainer::MethodAddressOf(const QString& name) const
{
    Form* form = GetForm();
    if (!form)
        return {};
    return PublishedMethods::publishedMethod(form, name, m_methodType);
}

QString TMethodContainer::MethodNameOf(const QMetaMethod& method) const
{
    Form* form = GetForm();
    if (!form)
        return {};
    return PublishedMethods::publishedMethodName(form, method, m_methodType);
}

TMethodContainer::BoundMethod TMethodContainer::GetMethod() const
{
    return {GetForm(), Value().method};
}
