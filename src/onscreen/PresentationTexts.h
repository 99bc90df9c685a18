#pragma once
// What the presentation window says, in the language of the test.
#include <QString>

namespace voxa {

struct PresentationTexts {
  QString caption;
  QString questionHelp;       // the question box has the focus
  QString afterInstructions;  // the instructions have just been left
  QString sectionNotePanel;
  QString sectionNote;
  QString noteTitle;
  QString completion;
};

const PresentationTexts& TextsFor(const QString& language);
// The help line of an answer row; only the exact language name "Spanish" gives the Spanish
// line, as it always has.
QString AnswerHelpLine(const QString& language, bool audioOn);

}  // namespace voxa
