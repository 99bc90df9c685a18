/*
 * Holds the two fixed sets of window texts and the help line of an answer row. TextsFor chooses a
 * set through IsSpanish, while AnswerHelpLine checks for the exact name "Spanish".
 */
#include "onscreen/PresentationTexts.h"

#include "onscreen/TestInstructions.h"

namespace voxa {

namespace {
// Used for both questionHelp and afterInstructions in Spanish, where English has two different
// lines.
const QString kSpanishArrows = QStringLiteral(
    "Oprima las teclas de flechas Hacia Arriba o Hacia Abajo para iluminar su respuesta. Luego oprima la tecla "
    "«Enter». Oprima la tecla «F10» para ver la pregunta anterior.");
}  // namespace

const PresentationTexts& TextsFor(const QString& language) {
  // Function-local statics are built once, on the first call, so the returned reference stays
  // valid for the rest of the program. They are initialized by position, so the strings must
  // follow the order of the struct's fields.
  static const PresentationTexts english{
      "Question Presentation",
      "Use Up or Down arrow keys to highlight answer, then press Enter. Press the F10 key to go back to the previous "
      "question.",
      "Use Up or Down arrow keys to highlight answer, then press Enter.",
      "Press Enter to continue.",
      "You have completed this part of the test. Press Enter to continue.",
      "Presentation Note",
      "You have completed the test. Thank you for your participation.\n\nPress Enter to continue.",
  };
  static const PresentationTexts spanish{
      QStringLiteral("Presentación de preguntas"),
      kSpanishArrows,
      kSpanishArrows,
      QStringLiteral("Oprima la tecla «Enter» para seguir."),
      QStringLiteral("Usted ha terminado esta parte de la prueba. Oprima la tecla «Enter» para seguir."),
      QStringLiteral("Nota de Presentación"),
      QStringLiteral("Usted ha terminado la prueba. Se le agradece su participación.\n\nOprima la tecla «Enter» para "
                     "terminar."),
  };
  return IsSpanish(language) ? spanish : english;
}

QString AnswerHelpLine(const QString& language, bool audioOn) {
  if (language == QLatin1String("Spanish"))
    return audioOn ? QStringLiteral(
                         "Escoja una respuesta y oprima la tecla «Enter». Puede utilizar la tecla «Tab» "
                         "para que le repitan la pergunta.")
                   : QStringLiteral("Escoja una respuesta y oprima la tecla «Enter».");
  // Any other name, including "Spanish" in another letter case, gets English; audioOn adds the
  // hint that the question can be heard again.
  return audioOn ? QStringLiteral("Press enter to select this answer. Press Tab or Arrows to hear question again.")
                 : QStringLiteral("Press enter to select this answer.");
}

}  // namespace voxa
