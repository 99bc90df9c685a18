#include "scan/DecoderWarnings.h"

#include <QStringList>
#include <atomic>

namespace voxa {

namespace {
thread_local DecoderWarnings* listening = nullptr;
// The handler that was there before the outermost listener; messages not kept go to it.
std::atomic<QtMessageHandler> forwardTo{nullptr};

// Qt's image readers log under this category and those below it (".jpeg", ".tiff" ...).
bool FromImageReaders(const char* category) { return category && QByteArray(category).startsWith("qt.gui.imageio"); }
}  // namespace

DecoderWarnings::DecoderWarnings() : outer_(listening) {
  listening = this;
  if (!outer_) {
    previous_ = qInstallMessageHandler(&DecoderWarnings::Handler);
    forwardTo = previous_;
  }
}

DecoderWarnings::~DecoderWarnings() {
  listening = outer_;
  if (!outer_) qInstallMessageHandler(previous_);
}

bool DecoderWarnings::TellsOfDamage(const QString& message) {
  // The words libjpeg, libpng and libtiff use for data that is cut short, broken or garbled.
  static const QStringList kDamage = {"corrupt",    "premature",      "truncat",     "crc error", "image data",
                                      "idat",       "extraneous",     "bad huffman", "bogus",     "inconsistent",
                                      "incomplete", "unexpected end", "invalid",     "too short", "not enough",
                                      "damaged",    "out of range"};
  for (const QString& word : kDamage)
    if (message.contains(word, Qt::CaseInsensitive)) return true;
  return false;
}

void DecoderWarnings::Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  DecoderWarnings* self = listening;
  const bool warning = type == QtWarningMsg || type == QtCriticalMsg;
  if (self && warning && FromImageReaders(context.category) && TellsOfDamage(message)) {
    if (self->damage_.isEmpty()) self->damage_ = message.trimmed();
    return;
  }
  // Another thread's message, or one that is not about damage: as if nobody listened.
  if (const QtMessageHandler previous = forwardTo.load()) previous(type, context, message);
}

}  // namespace voxa
