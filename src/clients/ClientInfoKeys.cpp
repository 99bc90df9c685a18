/*
 * Turns each key, each Enter or Tab and each focus-leave in the client form into a decision,
 * without touching widgets; frmClientInfo applies the result. CheckOnEnter returns both the text
 * to show and whether to move on, so a field is normalised and checked in one step. The key
 * functions choose between Qt's own handling, a refusal, a paste, and emptying the age.
 */
#include "clients/ClientInfoKeys.h"

#include <Qt>

#include "clients/ClientInfoChecks.h"

namespace voxa {

EnterCheck CheckOnEnter(InfoField field, const QString& text, int listIndex, QDate today) {
  switch (field) {
    case InfoField::Name:
      // The name is not changed on Enter; a lone "n" becomes "N" only when the focus leaves the
      // field.
      return {std::nullopt, !IsBlank(text)};
    case InfoField::SSN: {
      // Example: " n " shows "N" and is accepted, while "   " shows "" and is refused.
      const QString t = CapitalSingleN(text.trimmed());
      return {t, !t.isEmpty()};
    }
    case InfoField::Age: {
      const QString t = text.trimmed().toUpper();
      // A refused age is emptied, so what is typed next starts afresh.
      if (!AgeAccepted(t)) return {QString(), false};
      return {t, true};
    }
    case InfoField::DOB: {
      // Only "N" replaces the display text; a typed date is left as the mask shows it.
      const QString value = DobValue(text);
      EnterCheck check;
      if (value == QStringLiteral("N")) check.shown = value;
      check.accepted = DobAccepted(value, today);
      return check;
    }
    case InfoField::Gender:
    case InfoField::Race:
    case InfoField::Education:
      // A list is accepted only with an item selected; typed text that matched nothing leaves the
      // index at -1.
      return {std::nullopt, listIndex >= 0};
  }
  return {};
}

ListKeyAction ListKeyActionFor(InfoList list, int key, const QString& typed) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_F4:
    case Qt::Key_Escape:
      // Moving keys, F4 and Escape keep the combo box's own handling.
      return ListKeyAction::PassOn;
    default:
      break;
  }
  // Backspace and Delete are never passed on: whatever text they carry is not N or a code digit,
  // so they end as Refuse.
  if (typed.isEmpty() && key != Qt::Key_Backspace && key != Qt::Key_Delete) return ListKeyAction::PassOn;
  if (typed.size() == 1 && ListKeyAllowed(list, typed.at(0))) return ListKeyAction::Select;
  return ListKeyAction::Refuse;
}

TextKeyAction TextKeyActionFor(InfoField field, int key, const QString& typed, bool isPaste,
                               const QString& currentText) {
  if (field == InfoField::Age) {
    const bool erases = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    // Cursor keys and the like type nothing; Escape leaves the window.
    if ((typed.isEmpty() && !erases) || key == Qt::Key_Escape) return TextKeyAction::PassOn;
    // Erasing is refused outright, so one Backspace empties the whole age rather than removing a
    // digit.
    const AgeKey rule = erases || typed.size() != 1 ? AgeKey::EmptyWithBeep : AgeKeyRule(typed.at(0), currentText);
    switch (rule) {
      case AgeKey::Accept:
        return TextKeyAction::PassOn;
      case AgeKey::EmptyWithMessage:
        return TextKeyAction::EmptyWithMessage;
      case AgeKey::EmptyWithBeep:
        return TextKeyAction::EmptyWithBeep;
    }
  }
  if (field == InfoField::Name || field == InfoField::SSN) {
    if (isPaste) return TextKeyAction::Paste;
    // Keys with no text, a null character or a control character (Backspace, Enter) go through. A
    // surrogate half, as an emoji gives, fails FitsClientFile and is refused.
    if (!typed.isEmpty() && !typed.at(0).isNull() && typed.at(0).category() != QChar::Other_Control &&
        !FitsClientFile(typed))
      return TextKeyAction::Refuse;
  }
  return TextKeyAction::PassOn;
}

QString PastedText(const QString& clipboard) {
  return KeepClientFileCharacters(clipboard).remove(QChar('\n')).remove(QChar('\r'));
}

std::optional<QString> TextOnLeaving(InfoField field, const QString& text) {
  switch (field) {
    case InfoField::Name:
    case InfoField::SSN:
    case InfoField::Age:
      if (text == QStringLiteral("n")) return QStringLiteral("N");
      return std::nullopt;
    case InfoField::DOB:
      // Only a leading lowercase n triggers this, and then the whole display text is raised.
      if (text.startsWith(QChar('n'))) return text.toUpper();
      return std::nullopt;
    case InfoField::Gender:
    case InfoField::Race:
    case InfoField::Education:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace voxa
