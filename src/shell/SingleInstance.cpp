#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

namespace voxa {

namespace {
constexpr char kRaise[] = "raise\n";
constexpr int kWaitMs = 2000;
}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), key_(std::move(key)) {}

QString SingleInstance::DefaultKey() { return QStringLiteral("voxa-%1").arg(::getuid()); }

bool SingleInstance::AskRunningInstanceToRaise() {
  QLocalSocket socket;
  socket.connectToServer(key_);
  if (!socket.waitForConnected(kWaitMs)) return false;
  socket.write(kRaise);
  socket.waitForBytesWritten(kWaitMs);
  // The answer tells that the request was taken, so this instance can end.
  socket.waitForReadyRead(kWaitMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(key_)) {
    // A socket left behind by a crashed run: nobody answered on it, so take it over.
    QLocalServer::removeServer(key_);
    if (!server_->listen(key_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        if (peer->readAll().contains("raise")) {
          peer->write("ok\n");
          peer->flush();
          emit RaiseRequested();
        }
      });
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
  return true;
}

}  // namespace voxa
