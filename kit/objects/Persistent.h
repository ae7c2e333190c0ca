// Object that can be copied onto another and named by a path; the root of the stored object model.
#pragma once

#include <QString>

class Collection;

class Persistent
{
public:
    Persistent() = default;
    Persistent(const Persistent&) = delete;
    Persistent& operator=(const Persistent&) = delete;
    virtual ~Persistent();

    // Copies source onto this object; the base hands the work to source's AssignTo.
    virtual void Assign(Persistent* source);
    // Path that names the object in messages; a plain object answers its class name.
    virtual QString namePath() const;
    // The object that owns this one, or none.
    virtual Persistent* GetOwner() const;
    virtual QString className() const = 0;
    // Name of this object's property that holds the collection, or empty.
    virtual QString propertyNameOf(const Collection* collection) const;

protected:
    // Copies this object onto destination; the base refuses with AssignError.
    virtual void AssignTo(Persistent* destination);
    // Raises AssignError for a copy of source onto this object.
    [[noreturn]] void assignError(const Persistent* source) const;
};

// Declares the class name answered by className().
#define KIT_CLASS_NAME(Name) \
    QString className() const override { return QStringLiteral(#Name); }
