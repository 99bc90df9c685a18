// One key of the onscreen test: Enter on an answer, from the key to the next item drawn in the
// question box with the focus back in it, beside the same key in a minimal window with the same
// controls (a question box, five answer buttons each holding a text box, a help line) showing
// the same items. Goal: within 2 times the minimal window.
// Runs under the offscreen platform by default and under a real X server (QT_QPA_PLATFORM=xcb).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "BenchWindows.h"
#include "base/Inventory.h"
#include "base/ProgramDb.h"
#include "onscreen/QuestionBank.h"
#include "onscreen/frmPresentQA.h"
#include "widgets/UiContext.h"

using namespace voxa;
using namespace voxa::bench;

namespace {
// Items answered before a fresh window is taken: the key measured never ends a section.
constexpr int kItemsPerWindow = kLastTrueFalseItem - 2;

// Tells when the question box has been drawn with the focus in it, after a key.
class DrawWatch : public QObject {
 public:
  explicit DrawWatch(QPlainTextEdit* question) : question_(question) {
    question->installEventFilter(this);
    question->viewport()->installEventFilter(this);
  }
  void Reset() { focused_ = drawn_ = false; }
  bool Done() const { return drawn_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == question_ && event->type() == QEvent::FocusIn) focused_ = true;
    if (watched == question_->viewport() && event->type() == QEvent::Paint && (focused_ || question_->hasFocus()))
      drawn_ = true;
    return false;
  }

 private:
  QPlainTextEdit* question_;
  bool focused_ = false, drawn_ = false;
};

void Press(QWidget& window, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(KeyTarget(window), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(KeyTarget(window), &release);
}

// Runs events until the watch has seen the drawing; false when it never comes.
bool UntilDrawn(const DrawWatch& watch) {
  for (int i = 0; i < 10000 && !watch.Done(); ++i) QCoreApplication::processEvents();
  return watch.Done();
}

QPlainTextEdit* Question(QWidget& window) { return window.findChild<QPlainTextEdit*>("txtQuestion"); }

// One benchmark loop over a window that starts at item 1 with the question box focused.
template <class MakeWindow>
void KeyToNextItem(benchmark::State& st, MakeWindow makeWindow) {
  std::unique_ptr<QWidget> window;
  std::unique_ptr<DrawWatch> watch;
  int answered = kItemsPerWindow;
  for (auto _ : st) {
    st.PauseTiming();
    if (answered == kItemsPerWindow) {
      watch.reset();
      window = makeWindow();
      watch = std::make_unique<DrawWatch>(Question(*window));
      answered = 0;
    }
    Press(*window, Qt::Key_Down);  // from the question box to the first answer
    QCoreApplication::processEvents();
    watch->Reset();
    const QString before = Question(*window)->toPlainText();
    st.ResumeTiming();
    Press(*window, Qt::Key_Return);
    const bool drawn = UntilDrawn(*watch);
    st.PauseTiming();
    ++answered;
    if (!drawn || Question(*window)->toPlainText() == before) {
      st.SkipWithError("the next item was not drawn");
      st.ResumeTiming();
      break;
    }
    st.ResumeTiming();
  }
}

struct PresentSetup {
  QTemporaryDir data;
  AppState state{VOXA_PROGRAM_DIR};
  SilentDialogs dialogs;
  UiContext ui{state, dialogs};
  std::vector<QuestionItem> bank;
  PresentSetup() {
    state.clients.SetDataFolder(data.path());
    (void)state.clients.LoadClientFile();
    state.clients.CurrentClient = 1;
    state.clients.Current().Set(ClientField::Name, "Bench Client");
    ui.beep = [] {};
    auto db = ProgramDb::Open(state.DatabasePath);
    if (!db) qFatal("%s", qPrintable(db.error().message));
    auto items = LoadQuestionBank(**db, "English");
    if (!items) qFatal("%s", qPrintable(items.error().message));
    bank = std::move(*items);
  }
};

// The onscreen test, past its two opening instruction pages.
std::unique_ptr<QWidget> PresentWindow(UiContext& ui) {
  auto window = std::make_unique<frmPresentQA>(ui, "English");
  ShowActive(*window);
  QCoreApplication::processEvents();  // the instructions come once the window is shown
  Press(*window, Qt::Key_Return);
  QCoreApplication::processEvents();
  Press(*window, Qt::Key_Return);
  QCoreApplication::processEvents();
  return window;
}

// The same controls with nothing but the keys' own work: Down to the first answer, Enter
// shows the next item and gives the question box the focus.
class MinimalWindow : public QDialog {
 public:
  explicit MinimalWindow(const std::vector<QuestionItem>& bank) : bank_(bank) {
    auto* layout = new QVBoxLayout(this);
    question_ = new QPlainTextEdit(this);
    question_->setObjectName("txtQuestion");
    question_->setReadOnly(true);
    question_->setMinimumSize(740, 110);
    question_->installEventFilter(this);
    layout->addWidget(question_);
    for (int i = 0; i < kMaxAnswers; ++i) {
      auto* button = new QPushButton(this);
      button->setMinimumHeight(44);
      auto* inside = new QVBoxLayout(button);
      answers_[i] = new QPlainTextEdit(button);
      answers_[i]->setReadOnly(true);
      answers_[i]->setFocusPolicy(Qt::NoFocus);
      inside->addWidget(answers_[i]);
      button->installEventFilter(this);
      buttons_[i] = button;
      layout->addWidget(button);
    }
    help_ = new QLabel(this);
    layout->addWidget(help_);
    resize(940, 740);
    ShowItem();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == question_ && key == Qt::Key_Down) {
      buttons_[0]->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (watched != question_ && key == Qt::Key_Return) {
      ++current_;
      ShowItem();
      question_->setFocus(Qt::OtherFocusReason);
      return true;
    }
    return false;
  }

 private:
  void ShowItem() {
    const QuestionItem& item = bank_.at(current_);
    question_->setPlainText(QString::number(item.ID) + QStringLiteral(". ") + item.TestQuestion);
    for (int i = 0; i < kMaxAnswers; ++i) {
      const bool present = i < 2 || !item.Answers[i].isEmpty();
      if (present) answers_[i]->setPlainText(item.Answers[i]);
      buttons_[i]->setVisible(present);
    }
    help_->setText(QStringLiteral("Use Up or Down arrow keys to highlight answer, then press Enter."));
  }

  const std::vector<QuestionItem>& bank_;
  size_t current_ = 0;
  QPlainTextEdit* question_;
  std::array<QPlainTextEdit*, kMaxAnswers> answers_{};
  std::array<QPushButton*, kMaxAnswers> buttons_{};
  QLabel* help_;
};

void BM_PresentKey(benchmark::State& st) {
  PresentSetup setup;
  KeyToNextItem(st, [&] { return PresentWindow(setup.ui); });
}
BENCHMARK(BM_PresentKey)->Unit(benchmark::kMicrosecond);

void BM_MinimalKey(benchmark::State& st) {
  PresentSetup setup;
  KeyToNextItem(st, [&] {
    auto window = std::make_unique<MinimalWindow>(setup.bank);
    ShowActive(*window);
    Question(*window)->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return std::unique_ptr<QWidget>(std::move(window));
  });
}
BENCHMARK(BM_MinimalKey)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return voxa::bench::RunWindowBenchmarks(argc, argv); }
