/*
 * Looks one step up from an object: the direct owner if that is itself a form, otherwise whatever
 * form the owner's own IOwnerObject reports.
 */
#include "macro/FindOwnerForm.h"

#include "kit/objects/Form.h"
#include "macro/EOwnedObject.h"
#include "macro/IOwnerObject.h"

namespace {

QString classNameOf(const IOwnerObject& object)
{
    const Persistent* self = object.GetObject();
    return self ? self->className() : QStringLiteral("nil");
}

} // namespace

Form* FindOwnerForm(const IOwnerObject& object)
{
    Persistent* owner = object.GetOwner();
    IOwnerObject* ownerObject = object.GetOwnerObject();
    if (!owner && !ownerObject)
        throw EOwnedObject(QStringLiteral("Class %1: Object does not have an owner.").arg(classNameOf(object)));
    Form* form = dynamic_cast<Form*>(owner);
    // Asked only when the cast gave nothing, so a direct owner that is a form takes precedence.
    if (!form && ownerObject)
        form = ownerObject->GetForm();
    if (!form)
        throw EOwnedObject(QStringLiteral("Class %1: Owner did not return any form.").arg(classNameOf(object)));
    return form;
}
