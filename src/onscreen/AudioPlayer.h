#pragma once
// The spoken audio of the presentation on Qt Multimedia: one WAV file at a time, played in
// the background; each new sound cuts the previous one off. Without an audio output device
// the audio is off and nothing is attempted.
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

class QAudioOutput;
class QMediaPlayer;
class QWidget;

namespace voxa {

class Dialogs;

class AudioPlayer : public QObject {
  Q_OBJECT
 public:
  AudioPlayer(Dialogs& dialogs, QWidget* window);
  ~AudioPlayer() override;

  // Decides AudioOn from the machine's audio output devices and prepares the player.
  void InitAudio();
  bool AudioOn() const { return audioOn_; }
  // Plays `fileName` from `soundDir` after stopping any sound still playing. An empty,
  // unsafe or missing file is left out silently; an unplayable one shows "Sound Error" once
  // and is left out silently from then on, so the test goes on (every return of the focus
  // to a statement plays it again: a box each time would never let the client leave).
  void PlaySound(const QString& soundDir, const QString& fileName);
  void StopSound();

  // The file name of the last request, and the file now loaded (empty when stopped).
  const QString& LastRequest() const { return lastRequest_; }
  QString PlayingFile() const;

 private:
  void OnError(int error, const QString& description);
  Dialogs& dialogs_;
  QWidget* window_;
  bool audioOn_ = false;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* output_ = nullptr;
  QString lastRequest_;
  QSet<QUrl> unplayable_;  // files the back end could not play
};

}  // namespace voxa
