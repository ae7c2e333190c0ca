// Walks an ownership chain up to its form.
#pragma once

class Form;
class IOwnerObject;

// The form at the top of the chain; raises EOwnedObject when the chain has no owner or no form.
Form* FindOwnerForm(const IOwnerObject& object);
