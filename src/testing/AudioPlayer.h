#pragma once
// The spoken audio of the presentation on Qt Multimedia: one WAV file at a time, played in
// the background; each new sound cuts the previous one off. Without an audio output device
// the audio is off and nothing is attempted.
#include <QObject>
#include <QString>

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
  // unsafe or missing file is left out silently; an unplayable one shows "Sound Error".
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
  bool errorShown_ = false;
};

}  // namespace voxa
