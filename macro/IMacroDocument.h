// What playback uses of the document a macro belongs to and of that document's list.
// The document list implements these; macros reach it only through them.
#pragma once

class QObject;

class IMacroDocList
{
public:
    virtual int Count() const = 0;
    // Makes the document at index current (SetSelected(true)); false when there is none.
    virtual bool selectItem(int index) = 0;
    virtual void Back() = 0;
    virtual void Prev() = 0;
    virtual void Next() = 0;
    virtual void Down() = 0;
    virtual void Up() = 0;
    virtual void UpNext() = 0;

protected:
    ~IMacroDocList() = default;
};

class IMacroDocument
{
public:
    // The list the document is in, or none.
    virtual IMacroDocList* macroDocList() const = 0;
    // The document as the sender handed to a notify handler.
    virtual QObject* senderObject() const = 0;

protected:
    ~IMacroDocument() = default;
};
