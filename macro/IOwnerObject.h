// What every object of an ownership chain tells about itself: the object, its owner, the
// owner's own IOwnerObject and the form at the top. Not reference-counted.
#pragma once

class Form;

class Persistent;

class IOwnerObject
{
public:
    virtual Persistent* GetObject() const = 0;
    virtual Form* GetForm() const = 0;
    virtual Persistent* GetOwner() const = 0;
    // The owner's IOwnerObject, when the owner presents one.
    virtual IOwnerObject* GetOwnerObject() const = 0;

protected:
    ~IOwnerObject() = default;
};
