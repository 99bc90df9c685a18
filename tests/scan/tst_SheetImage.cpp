// Scanned pages brought to 100 dpi: which resolution a page is taken at, the resampling, and
// image files of every kind a scanner or copier writes.
#include <sys/stat.h>

#include <zlib.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "scan/PrepareScanImage.h"
#include "scan/SheetImage.h"

using namespace voxa;

namespace {
// The page in the plain-text PNM forms (P1 bitmap, P2 grey, P3 colour), which Qt does not write.
QByteArray AsciiPnm(const QImage& page, int magic) {
  QByteArray out = "P" + QByteArray::number(magic) + "\n" + QByteArray::number(page.width()) + " " +
                   QByteArray::number(page.height()) + "\n" + (magic == 1 ? "" : "255\n");
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = page.pixel(x, y);
      if (magic == 1)
        out += qGray(p) < 128 ? "1 " : "0 ";
      else if (magic == 2)
        out += QByteArray::number(qGray(p)) + " ";
      else
        out += QByteArray::number(qRed(p)) + " " + QByteArray::number(qGreen(p)) + " " + QByteArray::number(qBlue(p)) +
               " ";
    }
    out += "\n";
  }
  return out;
}

// Saves `page` as `suffix`: an image format, or p1, p2, p3 for the plain-text PNM forms.
bool SavePage(const QImage& page, const QString& path, const QString& suffix) {
  if (!suffix.startsWith('p') || suffix.size() != 2 || !suffix[1].isDigit()) return page.save(path, qPrintable(suffix));
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(AsciiPnm(page, suffix[1].digitValue())) > 0;
}

// The chunks of a PNG file: type and data, in file order.
struct PngChunk {
  QByteArray type, data;
};
QList<PngChunk> PngChunks(const QByteArray& png) {
  QList<PngChunk> chunks;
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
    chunks.append({png.mid(at + 4, 4), png.mid(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}
QByteArray PngChunkBytes(const QByteArray& type, const QByteArray& data) {
  QByteArray out(4, '\0');
  qToBigEndian<quint32>(quint32(data.size()), out.data());
  out += type + data;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(
      quint32(crc32(0, reinterpret_cast<const Bytef*>((type + data).constData()), uInt(type.size() + data.size()))),
      crc.data());
  return out + crc;
}

// A PNG of a white 1-bit page of `width` x `height` pixels, its rows packed by zlib as they go:
// a few hundred kilobytes even for a gigapixel page. With `rows`, only that many rows are stored
// (a file whose header alone matters).
QByteArray WhiteOneBitPng(int width, int height, int dpi, int rows = -1) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(width), header.data());
  qToBigEndian<quint32>(quint32(height), header.data() + 4);
  header[8] = 1;  // bits a pixel; colour type 0 (grey)
  QByteArray phys(9, '\0');
  qToBigEndian<quint32>(quint32(qRound(dpi / 0.0254)), phys.data());
  qToBigEndian<quint32>(quint32(qRound(dpi / 0.0254)), phys.data() + 4);
  phys[8] = 1;  // per metre
  const QByteArray row = QByteArray(1, '\0') + QByteArray((width + 7) / 8, '\xFF');
  z_stream z{};
  deflateInit(&z, 9);
  QByteArray packed;
  char buffer[1 << 16];
  const int stored = rows < 0 ? height : rows;
  for (int y = 0; y < stored; ++y) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
    z.avail_in = uInt(row.size());
    const int flush = y + 1 == stored ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      packed.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunkBytes("IHDR", header) + PngChunkBytes("pHYs", phys) +
         PngChunkBytes("IDAT", packed) + PngChunkBytes("IEND", {});
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QImage Filled(QSize size, QRgb colour, double dpi = 0) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  if (dpi > 0) {
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
  }
  return image;
}
}  // namespace

class tst_SheetImage : public QObject {
  Q_OBJECT
 private slots:
  void legalPageResolution_data();
  void legalPageResolution();
  void resampleAveragesCoveredPixels();
  void pageAt100IsKept();
  void imageFiles_data();
  void imageFiles();
  void badFiles_data();
  void badFiles();
  void truncatedFilesAreRefused_data();
  void truncatedFilesAreRefused();
  void preparedPageIsTheDecodedPagePrepared_data();
  void preparedPageIsTheDecodedPagePrepared();
  void damagedFilesAreRefused_data();
  void damagedFilesAreRefused();
  void hugePagesAreRefusedUnread_data();
  void hugePagesAreRefusedUnread();
  void largeOneBitPageIsResampledInBands();
};

void tst_SheetImage::legalPageResolution_data() {
  QTest::addColumn<QSize>("pixels");
  QTest::addColumn<double>("stored");
  QTest::addColumn<double>("dpi");  // 0: refused
  QTest::newRow("100 dpi, stored") << QSize(850, 1400) << 100.0 << 100.0;
  QTest::newRow("300 dpi, stored") << QSize(2550, 4200) << 300.0 << 300.0;
  QTest::newRow("300 dpi, none stored") << QSize(2550, 4200) << 0.0 << 300.0;
  QTest::newRow("300 dpi, a default 72 stored") << QSize(2550, 4200) << 72.0 << 300.0;
  QTest::newRow("100 dpi, a default 96 stored") << QSize(850, 1400) << 96.0 << 100.0;
  QTest::newRow("96 dpi, stored") << QSize(816, 1344) << 96.0 << 96.0;
  QTest::newRow("150 dpi, trimmed edge") << QSize(1272, 2098) << 0.0 << 1272 / 8.5;
  QTest::newRow("A4 at 300") << QSize(2480, 3508) << 300.0 << 0.0;
  QTest::newRow("letter at 300") << QSize(2550, 3300) << 300.0 << 0.0;
  QTest::newRow("letter at 100, none stored") << QSize(850, 1100) << 0.0 << 0.0;
  QTest::newRow("landscape legal") << QSize(1400, 850) << 100.0 << 0.0;
}

void tst_SheetImage::legalPageResolution() {
  QFETCH(QSize, pixels);
  QFETCH(double, stored);
  QFETCH(double, dpi);
  auto r = LegalPageResolution(pixels, stored, stored);
  if (dpi == 0) {
    QVERIFY(!r.ok());
    QVERIFY2(r.error().message.contains("not a whole legal page (8.5 by 14 inches)"), qPrintable(r.error().message));
    return;
  }
  QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.error().message));
  QCOMPARE(r->dpiX, dpi);
  QCOMPARE(r->dpiY, dpi);
}

void tst_SheetImage::resampleAveragesCoveredPixels() {
  QImage page = Filled({9, 6}, qRgb(255, 255, 255));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) page.setPixel(x, y, qRgb(0, 0, 0));
  page.setPixel(3, 0, qRgb(0, 30, 60));  // one of nine in the next pixel
  const QImage out = ResampleTo100Dpi(page, {300, 300});
  QCOMPARE(out.size(), QSize(3, 2));
  QCOMPARE(out.pixel(0, 0), qRgb(0, 0, 0));
  QCOMPARE(out.pixel(1, 0), qRgb((8 * 255 + 4) / 9, (8 * 255 + 30 + 4) / 9, (8 * 255 + 60 + 4) / 9));
  QCOMPARE(out.pixel(2, 1), qRgb(255, 255, 255));
  QCOMPARE(qRound(out.dotsPerMeterX() * 0.0254), 100);
}

void tst_SheetImage::pageAt100IsKept() {
  const QImage page = Filled({850, 1400}, qRgb(10, 20, 30), 100);
  QCOMPARE(ResampleTo100Dpi(page, {100, 100}).cacheKey(), page.cacheKey());
}

void tst_SheetImage::imageFiles_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<int>("dpi");
  for (const char* suffix : {"png", "jpg", "bmp", "tif", "ppm", "pgm"})
    for (int dpi : {100, 300})
      QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(suffix).arg(dpi))) << suffix << dpi;
  QTest::newRow("png at 150") << "png" << 150;
}

void tst_SheetImage::imageFiles() {
  QFETCH(QString, suffix);
  QFETCH(int, dpi);
  QTemporaryDir dir;
  const double scale = dpi / 100.0;
  QImage page = Filled(QSize(qRound(850 * scale), qRound(1400 * scale)), qRgb(255, 255, 255), dpi);
  // A dark square 50 pixels (at 100 dpi) from the corner, 20 across.
  for (int y = qRound(50 * scale); y < qRound(70 * scale); ++y)
    for (int x = qRound(50 * scale); x < qRound(70 * scale); ++x) page.setPixel(x, y, qRgb(0, 0, 0));
  const QString path = dir.filePath("sheet." + suffix);
  QVERIFY(page.save(path));
  auto loaded = LoadSheetImageFile(path);
  QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error().message));
  QCOMPARE(loaded->size(), QSize(850, 1400));
  QVERIFY(qGray(loaded->pixel(60, 60)) < 40);
  QVERIFY(qGray(loaded->pixel(72, 60)) > 215);
  QVERIFY(qGray(loaded->pixel(48, 60)) > 215);
}

void tst_SheetImage::badFiles_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("message");
  QTest::newRow("A4 page") << "a4"
                           << "is not an answer sheet page. The image is 2480 by 3508 pixels";
  QTest::newRow("not an image") << "garbage"
                                << "Cannot read the image file";
  QTest::newRow("missing") << "missing"
                           << "Cannot read the image file";
  QTest::newRow("a folder") << "folder"
                            << "it is a folder";
  QTest::newRow("a FIFO") << "fifo"
                          << "it is not a regular file";
  QTest::newRow("over the decoders' memory limit") << "huge"
                                                   << "the image is too large (30000 by 30000 pixels";
}

void tst_SheetImage::badFiles() {
  QFETCH(QString, what);
  QFETCH(QString, message);
  QTemporaryDir dir;
  QString path = dir.filePath("page.png");
  if (what == "a4") QVERIFY(Filled({2480, 3508}, qRgb(255, 255, 255), 300).save(path));
  if (what == "garbage") {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG not really");
  }
  if (what == "folder") path = dir.path();
  if (what == "fifo") {
    path = dir.filePath("page.pnm");
    QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);  // nobody ever writes to it
  }
  if (what == "huge") {
    QFile f(path = dir.filePath("page.pgm"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("P5\n30000 30000\n255\n");
  }
  auto loaded = LoadSheetImageFile(path);
  QVERIFY(!loaded.ok());
  QVERIFY2(loaded.error().message.contains(message), qPrintable(loaded.error().message));
}

void tst_SheetImage::truncatedFilesAreRefused_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<double>("kept");  // the part of the file left, 1 for all but the last byte
  for (const char* suffix : {"bmp", "png", "ppm", "pgm", "jpg", "tif", "p1", "p2", "p3"})
    for (double kept : {0.0005, 0.5, 0.9, 1.0})
      QTest::newRow(qPrintable(QStringLiteral("%1 cut at %2").arg(suffix).arg(kept))) << suffix << kept;
}

// In one process, as the program reads sheet after sheet: a good page, then a cut copy of
// another, which must be refused rather than filled from memory the first one used.
void tst_SheetImage::truncatedFilesAreRefused() {
  QFETCH(QString, suffix);
  QFETCH(double, kept);
  QTemporaryDir dir;
  QImage first = Filled({850, 1400}, qRgb(255, 255, 255), 100);
  for (int y = 300; y < 1200; y += 7)
    for (int x = 100; x < 700; x += 3) first.setPixel(x, y, qRgb(0, 0, 0));
  const QString good = dir.filePath("good." + suffix);
  QVERIFY(SavePage(first, good, suffix));
  QVERIFY(LoadSheetImageFile(good).ok());
  QVERIFY(LoadPreparedSheetFile(good).ok());

  QImage second = Filled({850, 1400}, qRgb(255, 255, 255), 100);
  for (int y = 200; y < 1300; y += 11) second.setPixel(400, y, qRgb(0, 0, 0));
  QByteArray bytes;
  {
    const QString whole = dir.filePath("whole." + suffix);
    QVERIFY(SavePage(second, whole, suffix));
    QFile f(whole);
    QVERIFY(f.open(QIODevice::ReadOnly));
    bytes = f.readAll();
  }
  // Cut by the last byte; a plain-text form by its last value, as a cut inside a number leaves
  // another number and no trace.
  const bool plainText = suffix.size() == 2 && suffix[1].isDigit();
  const qsizetype last = plainText ? bytes.trimmed().lastIndexOf(' ') : bytes.size() - 1;
  const qsizetype size = kept >= 1 ? last : qsizetype(bytes.size() * kept);
  const QString cut = dir.filePath("cut." + suffix);
  QFile out(cut);
  QVERIFY(out.open(QIODevice::WriteOnly));
  QCOMPARE(out.write(bytes.left(size)), qint64(size));
  out.close();

  for (auto load : {LoadSheetImageFile, LoadPreparedSheetFile}) {
    auto loaded = load(cut);
    QVERIFY2(!loaded.ok(), qPrintable(suffix));
    QVERIFY2(loaded.error().message.startsWith("Cannot read the image file '" + cut + "'"),
             qPrintable(loaded.error().message));
  }
}

void tst_SheetImage::preparedPageIsTheDecodedPagePrepared_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("dpi");
  QTest::addColumn<bool>("topDown");
  QTest::newRow("24-bit BMP") << "bmp" << 850 << 100 << false;
  QTest::newRow("24-bit BMP, lines from the top") << "bmp" << 850 << 100 << true;
  QTest::newRow("24-bit BMP, padded lines") << "bmp" << 847 << 100 << false;
  QTest::newRow("24-bit BMP at 150 dpi") << "bmp" << 1275 << 150 << false;
  QTest::newRow("24-bit BMP at 300 dpi, lines from the top") << "bmp" << 2550 << 300 << true;
  QTest::newRow("PNG at 200 dpi") << "png" << 1700 << 200 << false;
  QTest::newRow("8-bit BMP") << "bmp8" << 850 << 100 << false;
  QTest::newRow("PNG") << "png" << 850 << 100 << false;
}

// The straight ways from a file to the page and to the mark image give the same pixels as
// Qt's decoder followed by resampling and preparing, whichever way the file is read.
void tst_SheetImage::preparedPageIsTheDecodedPagePrepared() {
  QFETCH(QString, suffix);
  QFETCH(int, width);
  QFETCH(int, dpi);
  QFETCH(bool, topDown);
  QTemporaryDir dir;
  QImage page = Filled({width, width * 1400 / 850}, qRgb(255, 255, 255), dpi);
  // Every grey level and colour mix in bands, so the whole preparation table is crossed.
  for (int y = 0; y < page.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
    for (int x = 0; x < page.width(); ++x) line[x] = qRgb((x * 7 + y) & 255, (x + y * 3) & 255, (x * y) & 255);
  }
  if (suffix == "bmp8") page = page.convertToFormat(QImage::Format_Grayscale8);
  const QString path = dir.filePath("page.bmp");
  QVERIFY(page.save(path, suffix == "png" ? "PNG" : "BMP"));
  if (topDown) {
    // The same page written from its top line down: a negative height, lines reversed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype offset = qFromLittleEndian<quint32>(bytes.constData() + 10);
    const qsizetype line = (width * 3 + 3) / 4 * 4;
    const int height = page.height();
    QByteArray flipped = bytes.left(offset);
    for (int y = height - 1; y >= 0; --y) flipped += bytes.mid(offset + y * line, line);
    qToLittleEndian<qint32>(-height, flipped.data() + 22);
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(flipped), qint64(flipped.size()));
  }
  // What Qt's own decoder makes of the file, brought to 100 dpi and prepared.
  const QImage decoded(path);
  QVERIFY(!decoded.isNull());
  const auto resolution =
      LegalPageResolution(decoded.size(), decoded.dotsPerMeterX() * 0.0254, decoded.dotsPerMeterY() * 0.0254);
  QVERIFY(resolution.ok());
  const QImage at100 = ResampleTo100Dpi(decoded, *resolution);
  auto loaded = LoadSheetImageFile(path);
  QVERIFY(loaded.ok());
  QCOMPARE(loaded->size(), at100.size());
  QVERIFY(loaded->convertToFormat(QImage::Format_RGB32) == at100.convertToFormat(QImage::Format_RGB32));
  const QImage expected = PrepareScanImage(at100);
  auto prepared = LoadPreparedSheetFile(path);
  QVERIFY2(prepared.ok(), qPrintable(prepared.ok() ? QString() : prepared.error().message));
  QCOMPARE(prepared->format(), QImage::Format_Grayscale8);
  QCOMPARE(prepared->size(), expected.size());
  QCOMPARE(prepared->dotsPerMeterX(), expected.dotsPerMeterX());
  QCOMPARE(prepared->dotsPerMeterY(), expected.dotsPerMeterY());
  QVERIFY(*prepared == expected);
}

void tst_SheetImage::damagedFilesAreRefused_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<double>("kept");
  QTest::addColumn<bool>("endMarker");  // JPEG: the end marker put back after the cut
  for (double kept : {0.1, 0.5, 0.9})
    for (bool endMarker : {true, false})
      QTest::newRow(
          qPrintable(QStringLiteral("JPEG cut at %1 %%2").arg(kept * 100).arg(endMarker ? ", end marker kept" : "")))
          << "jpg" << kept << endMarker;
  // A copy that stopped in the middle of the image data, the end chunk written after it.
  QTest::newRow("PNG, image data cut, its check sum made right, end chunk") << "png-resealed" << 0.5 << true;
  QTest::newRow("PNG, image data cut in its chunk, end chunk") << "png-cut" << 0.5 << true;
}

// A damaged file is refused by name, whatever the decoder makes of it: never read as a page.
void tst_SheetImage::damagedFilesAreRefused() {
  QFETCH(QString, format);
  QFETCH(double, kept);
  QFETCH(bool, endMarker);
  QTemporaryDir dir;
  QImage page = Filled({850, 1400}, qRgb(255, 255, 255), 100);
  for (int y = 0; y < 1400; ++y)
    for (int x = (y * 7) % 13; x < 850; x += 13) page.setPixel(x, y, qRgb(x % 256, y % 256, 90));
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(page.save(&buffer, format == "jpg" ? "JPEG" : "PNG"));
  }
  QByteArray damaged;
  if (format == "jpg") {
    damaged = bytes.left(qsizetype(bytes.size() * kept));
    if (endMarker) damaged += QByteArray("\xFF\xD9", 2);
  } else {
    const QList<PngChunk> chunks = PngChunks(bytes);
    QByteArray data;
    for (const PngChunk& c : chunks)
      if (c.type == "IDAT") data += c.data;
    damaged = bytes.left(8);
    for (const PngChunk& c : chunks) {
      if (c.type == "IDAT" || c.type == "IEND") continue;
      damaged += PngChunkBytes(c.type, c.data);
    }
    const QByteArray cut = data.left(qsizetype(data.size() * kept));
    if (format == "png-resealed")
      damaged += PngChunkBytes("IDAT", cut);
    else
      damaged += PngChunkBytes("IDAT", data).left(8 + cut.size());
    damaged += PngChunkBytes("IEND", {});
  }
  const QString path = dir.filePath("scan." + format.left(3));
  QVERIFY(WriteBytes(path, damaged));
  for (auto load : {LoadSheetImageFile, LoadPreparedSheetFile}) {
    auto loaded = load(path);
    QVERIFY2(!loaded.ok(), "a damaged file was read as a page");
    QVERIFY2(loaded.error().message.contains("'" + path + "'"), qPrintable(loaded.error().message));
  }
}

void tst_SheetImage::hugePagesAreRefusedUnread_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("dpi");
  QTest::addColumn<int>("rows");  // rows stored; -1 all
  QTest::newRow("30000 x 30000, its header only") << 30000 << 30000 << 0 << 16;
  QTest::newRow("a whole white 1-bit legal page at 2900 dpi") << 24650 << 40600 << 2900 << -1;
  QTest::newRow("a 1-bit legal page at 700 dpi, its header only") << 5950 << 9800 << 700 << 16;
}

// Larger than a legal page at 600 dpi: refused from the header, with the size and the bound in
// words, before anything is decoded (the 2900 dpi page would take 4 GB as 32-bit pixels).
void tst_SheetImage::hugePagesAreRefusedUnread() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, dpi);
  QFETCH(int, rows);
  QTemporaryDir dir;
  const QString path = dir.filePath("scan.png");
  QVERIFY(WriteBytes(path, WhiteOneBitPng(width, height, dpi, rows)));
  for (auto load : {LoadSheetImageFile, LoadPreparedSheetFile}) {
    auto loaded = load(path);
    QVERIFY(!loaded.ok());
    QCOMPARE(loaded.error().message,
             QStringLiteral("Cannot read the image file '%1': the image is too large (%2 by %3 pixels; an answer sheet "
                            "is read at up to 600 dpi, a legal page of 5100 by 8400 pixels)")
                 .arg(path)
                 .arg(width)
                 .arg(height));
  }
}

// A white 1-bit page at 600 dpi is read as a white page at 100 dpi: its lines are turned into
// 32-bit pixels a band at a time, never the whole page at once.
void tst_SheetImage::largeOneBitPageIsResampledInBands() {
  QTemporaryDir dir;
  const QString path = dir.filePath("scan.png");
  QVERIFY(WriteBytes(path, WhiteOneBitPng(5100, 8400, 600)));
  auto page = LoadSheetImageFile(path);
  QVERIFY2(page.ok(), qPrintable(page.ok() ? QString() : page.error().message));
  QCOMPARE(page->size(), QSize(850, 1400));
  QImage white(850, 1400, QImage::Format_RGB32);
  white.fill(Qt::white);
  QVERIFY(page->convertToFormat(QImage::Format_RGB32) == white);
}

QTEST_GUILESS_MAIN(tst_SheetImage)
#include "tst_SheetImage.moc"
