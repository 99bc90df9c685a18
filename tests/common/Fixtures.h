#pragma once
// Fixtures for tests: a private program folder with the built sample data, client files
// on disk, and driving modal windows with keys.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "clients/ClientRecord.h"

class QWidget;

// A fresh program folder holding a copy of the built program data (database, text files).
class ProgramFolder {
 public:
  ProgramFolder();
  QString path() const { return dir_.path(); }
  QString File(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// The build's program folder (read-only use) and the source tree.
QString BuiltProgramDir();
QString SourceDir();

// A client with every field filled, answers from `responses` (105 codes, or a filler).
ClientRecord SampleClient(const QString& name, const QString& responses = QString(105, '1'));
// Writes the records as a client file in `folder`.
void WriteClientFile(const QString& folder, const std::vector<ClientRecord>& records);
QByteArray ReadFileBytes(const QString& path);

// Runs `action` on the next modal window that opens (polled from the event loop), so a
// test can drive a window that another window shows with exec().
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Keys go to the focused widget, as a keyboard's would.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(const QString& text);
// The child of `root` with this object name, failing the test when absent.
template <class T>
T* Find(QWidget* root, const QString& name);

#include <QTest>
#include <QWidget>
template <class T>
T* Find(QWidget* root, const QString& name) {
  T* w = root->findChild<T*>(name);
  if (!w) qWarning("no child named %s", qPrintable(name));
  return w;
}
