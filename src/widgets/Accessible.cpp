#include "widgets/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

#include "widgets/MenuButtons.h"

namespace voxa {

namespace {

// The help line: a status bar whose name is the text it shows.
class StatusLineAccessible : public QAccessibleWidget {
 public:
  explicit StatusLineAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// A frame or page stack that only arranges controls: a filler without a name, which screen
// readers pass over on the way to the controls inside.
class LayoutOnlyAccessible : public QAccessibleWidget {
 public:
  explicit LayoutOnlyAccessible(QWidget* container) : QAccessibleWidget(container, QAccessible::Client) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* SpokenConventionsFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("QLabel") && dynamic_cast<MsgPanel*>(widget)) return new StatusLineAccessible(widget);
  // Only plain frames and stacks (not labels, lists or other subclasses) and only unnamed ones.
  const bool plainFrame = widget->metaObject() == &QFrame::staticMetaObject && className == QLatin1String("QFrame");
  const bool stack =
      widget->metaObject() == &QStackedWidget::staticMetaObject && className == QLatin1String("QStackedWidget");
  if ((plainFrame || stack) && widget->accessibleName().isEmpty()) return new LayoutOnlyAccessible(widget);
  return nullptr;
}

}  // namespace

void InstallSpokenConventions() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&SpokenConventionsFactory);
}

void SetSpokenText(QWidget* control, const QString& name, const QString& help) {
  // A caption's "&" marks its shortcut letter and is not read; "&&" shows one "&".
  QString spoken = name;
  spoken.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
  if (control->accessibleName() != spoken) control->setAccessibleName(spoken);
  if (!help.isEmpty()) SetSpokenHelp(control, help);
}

void SetSpokenHelp(QWidget* control, const QString& help) {
  if (control->accessibleDescription() != help) control->setAccessibleDescription(help);
}

void SpeakItemsUnpadded(QListWidget* list) {
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    item->setData(Qt::AccessibleTextRole, item->text().simplified());
  }
}

void ReturnFocusTo(QWidget* control) {
  QWidget* window = control->window();
  if (!window->isVisible()) return;
  if (control->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
  if (!window->isActiveWindow()) window->activateWindow();
}

}  // namespace voxa
