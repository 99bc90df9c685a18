#include "onscreen/AudioPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "onscreen/SoundPaths.h"
#include "widgets/Dialogs.h"

namespace voxa {

AudioPlayer::AudioPlayer(Dialogs& dialogs, QWidget* window) : QObject(nullptr), dialogs_(dialogs), window_(window) {}

AudioPlayer::~AudioPlayer() {
  StopSound();
  delete player_;
  delete output_;
}

void AudioPlayer::InitAudio() {
  // Some back ends claim to play with no device at all: the device list is what counts.
  audioOn_ = !QMediaDevices::audioOutputs().isEmpty();
  if (!audioOn_ || player_) return;
  output_ = new QAudioOutput;
  player_ = new QMediaPlayer;
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error error, const QString& text) { OnError(static_cast<int>(error), text); });
}

void AudioPlayer::PlaySound(const QString& soundDir, const QString& fileName) {
  lastRequest_ = fileName.trimmed();
  if (!audioOn_) return;
  StopSound();
  if (lastRequest_.isEmpty()) return;
  const std::optional<QString> path = SoundFilePath(soundDir, fileName);
  // A missing or unreadable file only leaves its sound out; the player's errors come from
  // files that are there and cannot be played.
  const QFileInfo file(path.value_or(QString()));
  if (!path || !file.isFile() || !file.isReadable()) return;
  const QUrl url = QUrl::fromLocalFile(*path);
  if (unplayable_.contains(url)) return;
  player_->setSource(url);
  player_->play();
}

void AudioPlayer::StopSound() {
  if (!player_) return;
  player_->stop();
  player_->setSource(QUrl());
}

QString AudioPlayer::PlayingFile() const {
  return player_ && !player_->source().isEmpty() ? player_->source().fileName() : QString();
}

void AudioPlayer::OnError(int error, const QString& description) {
  // One message for one file: the back end may report a bad file more than once, and the
  // file is not tried again while this player lives (one test).
  const QUrl url = player_->source();
  if (url.isEmpty() || unplayable_.contains(url)) return;
  unplayable_.insert(url);
  StopSound();
  dialogs_.Message(window_, QStringLiteral("Error %1:%2").arg(error).arg(description), MsgButtons::Ok,
                   MsgIcon::Critical, QStringLiteral("Sound Error"));
}

}  // namespace voxa
