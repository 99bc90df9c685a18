#pragma once
// A private SANE configuration that enables only the backends named (of the file-reading "pnm"
// and the "test" one), so tests meet the real SANE library without probing the network or
// touching real scanners. Set it up before the first scanner call of the process.
#include <QFile>
#include <QTemporaryDir>

namespace voxa {

class PrivateSaneConfig {
 public:
  explicit PrivateSaneConfig(const QByteArray& backends = "pnm") {
    QFile conf(dir_.filePath("dll.conf"));
    if (!conf.open(QIODevice::WriteOnly) || conf.write(backends + "\n") < 0) qFatal("cannot write dll.conf");
    conf.close();
    qputenv("SANE_CONFIG_DIR", dir_.path().toLocal8Bit());
  }

 private:
  QTemporaryDir dir_;
};

// The devices of that configuration: the file reader, and a test device whose bed (200 mm
// square) is smaller than a legal sheet.
inline constexpr const char* kFileDevice = "pnm:0";
inline constexpr const char* kSmallBedDevice = "test:0";

}  // namespace voxa
