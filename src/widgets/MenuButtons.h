#pragma once
// The menu-button convention of every window: each button (cmdMenuChoice_i) sits on a
// highlight panel (sspMenuChoice_i). The focused button's panel turns cyan and its caption
// bold, the others stay blue; its help line shows in the window's MsgPanel. Only Space and
// Enter act on a focused button; Tab and the arrow keys move between controls; Escape goes to
// the window (a dialog closes as through its Cancel button); every other
// key is swallowed. Windows give captions, help lines and a handler for Chosen(index).
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <vector>

namespace voxa {

// The help line at the bottom of each window. Screen readers know it as the window's status
// line; what it says about the focused control is that control's accessible description too.
class MsgPanel : public QLabel {
 public:
  explicit MsgPanel(QWidget* parent = nullptr);
  // Hide QLabel's own, so that every help line shown also reaches a screen reader; windows
  // hold the panel as a MsgPanel.
  void setText(const QString& text);
  void clear() { setText(QString()); }
};

class MenuButtons : public QObject {
  Q_OBJECT
 public:
  // `msgPanel` may be null for a window without one.
  MenuButtons(QWidget* window, MsgPanel* msgPanel);

  // Creates button and panel number LastIndex()+1; place the returned panel in a layout.
  QFrame* Add(const QString& caption, const QString& help);
  int LastIndex() const { return static_cast<int>(items_.size()) - 1; }
  QPushButton* Button(int index) const { return items_.at(index).button; }
  QFrame* Panel(int index) const { return items_.at(index).panel; }
  void SetHelp(int index, const QString& help);
  // The name a screen reader gives a button whose caption shows in a child of its own.
  void SetSpokenCaption(int index, const QString& caption);
  // A new caption, with room kept for it in bold (the highlight) so it is never cut.
  void SetCaption(int index, const QString& caption);
  const QString& Help(int index) const { return items_.at(index).help; }

  void ClearMenuHighlight();
  // On activation: the highlight goes unless one of the buttons has the focus (and so its
  // highlight is current).
  void ClearMenuHighlightUnlessFocused();
  void HighlightMenuChoice(int index);

 signals:
  void Chosen(int index);
  void Focused(int index);  // after the highlight and help line are shown

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QFrame* panel;
    QPushButton* button;
    QString help;
  };
  int IndexOf(QObject* button) const;
  QWidget* window_;
  MsgPanel* msgPanel_;
  std::vector<Item> items_;
};

// Arrow keys move the focus like Tab and Shift+Tab; returns true when it moved.
bool MoveFocusByArrow(QWidget* from, int key);

}  // namespace voxa
