#pragma once
// The onscreen test: the client reads (and hears) one item at a time, moves the highlight
// over its answers with the arrow keys and chooses with Enter. Instructions open the test
// and each section; F10 goes back one item; Shift+Alt+F10 abandons the new client. At the
// end the 105 answer codes are stored in the current client's record and written.
// The client cannot leave otherwise: Escape and close requests are ignored while it runs.
#include <QString>
#include <array>
#include <memory>

#include "onscreen/PresentationModel.h"
#include "widgets/MenuWindow.h"

class QGroupBox;
class QFrame;
class QPlainTextEdit;
class QKeyEvent;

namespace voxa {

class AudioPlayer;

class frmPresentQA : public MenuWindow {
  Q_OBJECT
 public:
  // `language` is the question table of the test, "English" or "Spanish".
  frmPresentQA(UiContext& ui, const QString& language, QWidget* parent = nullptr);
  ~frmPresentQA() override;

  const QString& Language() const { return language_; }
  // A question bank or instruction text that cannot be used is reported once and the new
  // client abandoned, before anything is shown to the client.
  int exec() override;
  void Activate() override;

  AudioPlayer& audio() { return *audio_; }
  const QString& QuestionAudioFile() const { return questionAudioFile_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildLayout();
  bool HandlePreviewKey(QKeyEvent* key);
  void TestInstructions(int section);
  void LeaveInstructions();
  void GetNextQuestion();
  void ShowItem();
  // The client chose the answer on `row`.
  void MenuChoice(int row) override;
  void SectionCompleteNote();
  void GoBack();
  void EmergencyExit();
  void StoreAnswers();
  void QuestionFocusIn();
  void AnswerFocusIn(int row);
  void PlaySound(const QString& fileName);
  void StopSound();
  void CloseWindow(int result);
  bool InstructionsShowing() const;

  QString language_;
  QString loadError_;
  std::unique_ptr<PresentationModel> model_;
  std::array<QString, 3> instructionTexts_;
  std::unique_ptr<AudioPlayer> audio_;
  QString soundFolder_;

  QGroupBox* fraInstructions_ = nullptr;
  QPlainTextEdit* txtInstructions_ = nullptr;
  QFrame* frQandA_ = nullptr;
  QGroupBox* fraQuestions_ = nullptr;
  QPlainTextEdit* txtQuestion_ = nullptr;
  QGroupBox* fraAnswer_ = nullptr;
  std::array<QPlainTextEdit*, kMaxAnswers> txtButtonText_{};
  class CenteringArea* area_ = nullptr;

  QString questionAudioFile_;
  std::array<QString, kMaxAnswers> choiceAudioFile_;
  bool showingIntroduction_ = false;
  bool activated_ = false;
  bool closing_ = false;  // only the end of the test and the emergency exit close the window
};

}  // namespace voxa
