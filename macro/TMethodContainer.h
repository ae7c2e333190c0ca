// A container for the name of a published method of the form, of one signature only.
#pragma once

#include "kit/objects/PublishedMethods.h"
#include "macro/TPropContainer.h"

class QObject;

class TMethodContainer : public TPropContainer
{
public:
    TMethodContainer(Persistent* owner, PublishedMethods::MethodParameters methodType);
    ~TMethodContainer() override;

    const PublishedMethods::MethodParameters& MethodType() const { return m_methodType; }

    // Resolves the method first, then keeps the text.
    void SetName(const QString& name) override;
    // Keeps the name the method is published under; an unknown method clears name and value.
    void SetValue(const ContainerValue& value) override;
    void setMethod(const QMetaMethod& method) { SetValue(ContainerValue::ofMethod(method)); }

    // None when the form has no published method of that name and of this container's kind.
    QMetaMethod MethodAddressOf(const QString& name) const;
    QString MethodNameOf(const QMetaMethod& method) const;

    // The resolved method bound to the container's form.
    struct BoundMethod {
        QObject* instance = nullptr;
        QMetaMethod method;
    };
    BoundMethod GetMethod() const;
    KIT_CLASS_NAME(TMethodContainer)

private:
    PublishedMethods::MethodParameters m_methodType;
};
