#pragma once
// What the image decoders say while a file is decoded. Some of them hand back a whole picture
// from damaged data and only warn: a JPEG cut in the middle whose end marker is still there
// comes back with its missing part grey. A warning of damage must refuse the image, never let
// it be read as a sheet.
#include <QString>
#include <QtGlobal>

namespace voxa {

// Listens to the decoders' messages on this thread for as long as it lives (the program reads
// images on one thread; a message of another thread passes by). Warnings of damage
// are kept (and not printed); every other message goes where it went before.
class DecoderWarnings {
 public:
  DecoderWarnings();
  ~DecoderWarnings();
  DecoderWarnings(const DecoderWarnings&) = delete;
  DecoderWarnings& operator=(const DecoderWarnings&) = delete;

  // The first warning that tells of damaged data; empty when there was none.
  const QString& Damage() const { return damage_; }

  // Whether a decoder's message tells of damaged data (as opposed to, say, an odd colour profile).
  static bool TellsOfDamage(const QString& message);

 private:
  static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
  DecoderWarnings* outer_ = nullptr;  // a listener already there on this thread
  QtMessageHandler previous_ = nullptr;
  QString damage_;
};

}  // namespace voxa
