// The text notation of a form stream, both ways:
//
//   object Docs1: TDocs            (object TDocs for an unnamed object)
//     RichEdit = RichEdit1         identifiers bare, True/False, decimal integers
//     Title = 'It''s'#13#10        strings quoted; control and non-ASCII characters as #nnn
//     List = <                     collections
//       item
//         MacroBack = <>
//       end>
//     object Child: TClass ... end owned objects after the values
//   end
//
// In 1251 strings #nnn is the byte value (up to three digits); a string with a code of four digits
// or more (#0233, #1046) is wide text and its codes are UTF-16 units. Quoted non-ASCII characters
// (the text is UTF-8) are taken as Unicode text. Long strings are split over lines joined by +.
// Unicode text is stored as 1251 bytes when it can be; a string after the word wide (Name = wide
// 'abc') is stored as wide text all the same, which is how wide text that 1251 could hold is shown.
// Integers are shown by the value's type where the caller's typing knows the name (an unsigned
// delay, a signed position); a number outside that type is an error. Without a typing an integer
// is shown as its kind reads.
#pragma once

#include "kit/formstream/FormObject.h"
#include "kit/formstream/FormReader.h"

#include <QByteArray>

namespace FormText {

// UTF-8 text (plain ASCII, in fact) of an object tree. Throws FormStreamError for a name or
// identifier that the notation cannot hold.
QByteArray formObjectToText(const FormObject& root);
// Parses the notation; a syntax error throws FormStreamError naming the line.
FormObject formObjectFromText(const QByteArray& text, FormIntegerTyping typing = nullptr);

// Binary stream ("TPF0", one object) to text and back.
QByteArray formBinaryToText(const QByteArray& binary, FormIntegerTyping typing = nullptr);
QByteArray formTextToBinary(const QByteArray& text, FormIntegerTyping typing = nullptr);
// The same, and for a reader of the result the line of the text each part came from, so that
// errors in reading it name the line.
QByteArray formTextToBinary(const QByteArray& text, FormLines* lines, FormIntegerTyping typing = nullptr);

} // namespace FormText
