/*
 * Keeps a list of windows and sets a back pointer in each, so ownership can be read from either
 * side. insertForm and removeForm change both together.
 */
#include "kit/objects/ApplicationComponent.h"

#include "kit/objects/Form.h"

ApplicationComponent::ApplicationComponent(QObject* parent)
    : QObject(parent)
{
}

ApplicationComponent::~ApplicationComponent()
{
    // Entries of destroyed windows read as null, and a window that has since moved to another
    // owner keeps that owner.
    for (const QPointer<Form>& form : std::as_const(m_forms)) {
        if (form && form->ownerComponent() == this)
            form->setOwnerComponent(nullptr);
    }
}

void ApplicationComponent::insertForm(Form* form)
{
    if (!form || m_forms.contains(form))
        return;
    // Must come before the back pointer is overwritten, since the previous owner is read from it;
    // a window thus leaves the old list before it joins this one.
    if (auto* previous = qobject_cast<ApplicationComponent*>(form->ownerComponent()))
        previous->removeForm(form);
    m_forms.append(form);
    form->setOwnerComponent(this);
}

void ApplicationComponent::removeForm(Form* form)
{
    m_forms.removeAll(form);
    if (form && form->ownerComponent() == this)
        form->setOwnerComponent(nullptr);
}

QList<Form*> ApplicationComponent::forms() const
{
    QList<Form*> forms;
    for (const QPointer<Form>& form : m_forms) {
        if (form)
            forms.append(form.data());
    }
    return forms;
}

QString ApplicationComponent::className() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString ApplicationComponent::namePath() const
{
    return objectName();
}
