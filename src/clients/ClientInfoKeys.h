#pragma once
// What a key does in a field of the client information form: Enter and Tab checking a field,
// the keys a list or a text field takes, and the text a field shows when the focus leaves it.
// The window applies these decisions to its controls.
#include <QDate>
#include <QString>
#include <optional>

#include "clients/ClientInfoFields.h"
#include "clients/ListKeys.h"

namespace voxa {

// Enter or Tab in a field: the text the field is to show (nullopt: left as it is), and whether
// the field is accepted (the focus moves on) or refused (the field's message shows).
struct EnterCheck {
  std::optional<QString> shown;
  bool accepted = true;
};
// `text` is the field's text (the date of birth's display text); `listIndex` the selected item
// of a list field.
EnterCheck CheckOnEnter(InfoField field, const QString& text, int listIndex, QDate today);

// A key in a list field (`key` a Qt::Key, `typed` its text).
enum class ListKeyAction {
  PassOn,  // moving in the list, opening it, leaving the window, or a key that types nothing
  Select,  // one of the list's keys: select by the typed text
  Refuse,  // the list empties, beeps and opens for a choice
};
ListKeyAction ListKeyActionFor(InfoList list, int key, const QString& typed);

// A key in a text field (`isPaste` when it is the paste shortcut).
enum class TextKeyAction {
  PassOn,            // the field's own handling
  Refuse,            // a character the client file cannot hold: beep, nothing typed
  Paste,             // the clipboard's text goes in through PastedText
  EmptyWithBeep,     // the age empties with a beep
  EmptyWithMessage,  // the age empties and its message shows
};
TextKeyAction TextKeyActionFor(InfoField field, int key, const QString& typed, bool isPaste,
                               const QString& currentText);

// Pasted text as the name or ID takes it: only what the client file holds, on one line.
QString PastedText(const QString& clipboard);

// The text a text field is to show when the focus leaves it ("n" alone is "N", not available);
// nullopt when it stays as it is, and for the lists.
std::optional<QString> TextOnLeaving(InfoField field, const QString& text);

}  // namespace voxa
