#pragma once
// One running program per user: a second start asks the first to raise and restore its
// window, then ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace voxa {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);
  // True when another instance answered and was asked to come to the front.
  bool AskRunningInstanceToRaise();
  // Starts listening for later starts; false when the name cannot be taken.
  bool Listen();
  static QString DefaultKey();

 signals:
  void RaiseRequested();

 private:
  QString key_;
  QLocalServer* server_ = nullptr;
};

}  // namespace voxa
